/*
 * Turns game events into messages for the host. A method has `LogicOp` or `encodeRollRequest`
 * shape its operation, has the result encoded as text and hands that to `app_invoker`; reports
 * skip the encoding and go out as a code with a plain text. The methods change no member, so none
 * depends on an earlier call. The ext helpers take and return their `Ext` by value, so calls to
 * them can be nested.
 */
#include "ludo/protocol/msg_sender.h"

#include "ludo/protocol/logic_op.h"

namespace kelsa::ludo {
namespace {

// Wraps the record in a list of one, so a single operation still travels as a JSON array. The
// callers pass id 1 because the record is the first and last of its message.
void send(const LudoAppInvoker& invoker, const LogicOp& record) {
  invoker.sendData(encodeOperations({record}));
}

void setScreenPos(Ext& ext, ScreenPos screen) {
  ext.setDecimal("screenX", screen.x);
  ext.setDecimal("screenY", screen.y);
}

/// Hosts match these texts, so their spelling must stay.
std::string_view reportText(int errorno, std::optional<std::string_view> given) {
  // Only other codes let the caller's text through: -4 with `kOverflowText` sends that text, and
  // -4 with none sends "unknow error". The view returned may point into the caller's text, so it
  // must be used before that text goes away.
  switch (errorno) {
    case kReportAlreadyTakenOff:
      return "the chess had take off";
    case kReportCannotMove:
      return "the player can't opeartion or move the chess";
    case kReportNeedRefresh:
      return "need resresh ui";
    default:
      return given.value_or("unknow error");
  }
}

}  // namespace

void MsgSender::sendTurnPlayerMessage(int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                      const std::optional<Ext>& ext) const {
  send(app_invoker, LogicOp::createRollDiceOp(1, playerId, oriPlayerId, dice_num, ext));
}

void MsgSender::sendShowDiceMessage(int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                    const std::optional<Ext>& ext) const {
  send(app_invoker, LogicOp::createShowDiceOp(1, playerId, oriPlayerId, dice_num, ext));
}

void MsgSender::sendChessStartMessage(int playerId, ServerId oriPlayerId, int chessId,
                                      const std::optional<Ext>& ext) const {
  send(app_invoker, LogicOp::createFlyChessOp(1, playerId, oriPlayerId, chessId, ext));
}

// Takes the move by value because the screen position may be added to its ext, which must not show
// in the caller's copy.
void MsgSender::sendChessMoveMessage(ChessMove move) const {
  const bool has_prop = move.propType != PROP_TYPE_NOTHING;
  // This has to come before the first record is built, as the move, the capture and the prop are
  // all given this ext.
  if (has_prop) setScreenPos(move.ext, move.screen);

  std::vector<LogicOp> message;
  // Counted up before each use, so ids follow the records really added: a move with a prop but no
  // capture gets 1 and 2, one with both gets 1, 2 and 3.
  int id = 0;
  message.push_back(
      LogicOp::createMoveChessOp(++id, move.playerId, move.oriPlayerId, move.chessId, move.step, move.ext));
  // Seat and chessman must both be nonzero for a capture to count; the server id is not looked at.
  // The record names the captured seat, not the one that moved.
  if (const auto [seat, server_id, chess_id] = move.capture; seat != 0 && chess_id != 0) {
    message.push_back(LogicOp::createMoveBackOp(++id, seat, server_id, chess_id, move.ext));
  }
  if (has_prop) {
    message.push_back(
        LogicOp::createPlayerGetPropOp(++id, move.playerId, move.oriPlayerId, move.propType, move.ext));
  }
  app_invoker.sendData(encodeOperations(message));
}

// Chessman 0 with step 0 stands for "no move". Capture and prop keep their defaults, so the
// message holds the move record alone.
void MsgSender::sendNoChessCanMoveMsg(int playerId, ServerId oriPlayerId, const Ext& ext) const {
  sendChessMoveMessage(
      {.playerId = playerId, .oriPlayerId = oriPlayerId, .chessId = 0, .step = 0, .ext = ext});
}

void MsgSender::sendUsePropMsg(int playerId, ServerId oriPlayerId, proptype propType, Pos cell) const {
  send(app_invoker, LogicOp::createPlayerUsePropOp(1, playerId, oriPlayerId, propType, setPos({}, cell)));
}

void MsgSender::sendPlayPlaceToolMsg(int playerId, proptype type) const {
  send(app_invoker, LogicOp::createPlayerPlacePropOp(1, playerId, type, Ext()));
}

void MsgSender::sendGetPropMsg(int playerId, ServerId oriPlayerId, proptype propType,
                               const std::optional<Ext>& ext) const {
  send(app_invoker, LogicOp::createPlayerGetPropOp(1, playerId, oriPlayerId, propType, ext));
}

// Does not go through `send`, which would put the request into an array.
void MsgSender::sendPlayerRollNumber(int playerId, ServerId oriPlayerId, int dice_num) const {
  app_invoker.sendData(encodeRollRequest(playerId, oriPlayerId, dice_num));
}

void MsgSender::sendPlayAnimateMsg(int playerId, animatetype type, const std::optional<Ext>& ext) const {
  send(app_invoker, LogicOp::createPlayAnimateOp(1, type, playerId, ext));
}

// An animation record has room for one seat, the capturing one, so the captured seat travels in
// the ext.
void MsgSender::sendMoveBackMessage(int playerId, int moveBackPlayId) const {
  Ext ext;
  ext.setDecimal("moveBackPlayId", moveBackPlayId);
  sendPlayAnimateMsg(playerId, MOVE_BACK, ext);
}

// The record's own type says which animation to play, so the type of the prop has to go into the
// ext.
void MsgSender::sendPlayerGetPropMessage(int playerId, proptype propType, ScreenPos screen, Ext ext) const {
  setScreenPos(ext, screen);
  ext.setDecimal("propType", static_cast<int>(propType));
  sendPlayAnimateMsg(playerId, GET_PROP, ext);
}

void MsgSender::reportAbnormal(int errorno, std::optional<std::string_view> errorStr) const {
  app_invoker.sendError(errorno, reportText(errorno, errorStr));
}

Ext MsgSender::setIsFromServer(Ext t) {
  t.setNumber(ARGS_FROM_SERVER, 1);
  return t;
}

Ext MsgSender::setIsNotFromServer(Ext t) {
  t.setNumber(ARGS_FROM_SERVER, 0);
  return t;
}

Ext MsgSender::setInitiative(Ext t, int initiative) {
  t.setDecimal("initiative", initiative);
  return t;
}

Ext MsgSender::setPos(Ext t, Pos cell) {
  t.setDecimal("board", cell.player_id);
  t.setDecimal("x", cell.x);
  t.setDecimal("y", cell.y);
  return t;
}

}  // namespace kelsa::ludo
