// An online match: the user's choice, and everybody's moves and captures.

#include "ludo/match/online_controller.h"
#include "ludo/match/stacks.h"

namespace kelsa::ludo {

void OnlineController::onChessClick(int player_id, int chess_id, bool userclick) {
  onChessClick(player_id, chess_id, userclick, 1);
}

void OnlineController::onChessClick(int player_id, int chess_id, bool userclick, int initiative) {
  logChoice(player_id, chess_id, userclick);
  // Both branches below leave OP_SHOW_DICE, so a second click on the same roll ends here.
  if (state_ != OP_SHOW_DICE || player_id != kLocalSeat) return;
  BaseGamer& user = *findGamer(kLocalSeat);
  const Chess* chess = user.player.findChess(chess_id);
  checkOverlapUnselect();
  // A six on an unmoved piece takes it off instead of walking it. An id that matches no piece goes
  // on to moveChess, where the rules decide.
  if (user.getDiceNum() == kSix && chess != nullptr && chess->isNotMoved()) {
    setState(OP_TAKEOFF_CHESS);
    msgsender_.sendChessStartMessage(kLocalSeat, user.player.ori_player_id, chess_id);
    drawer_.noticeClearSelectChess(user.player);
    return takeOff(user, chess_id);
  }
  setState(OP_MOVE_CHESS);
  // A refused move reopens the choice, so the user can click another piece.
  if (!moveChess(user.player, chess_id, user.getDiceNum(), userclick, initiative)) setState(OP_SHOW_DICE);
}

void OnlineController::acceptTakeOff(BaseGamer& gamer, const incoming::TakeOffChess& take_off) {
  setState(OP_TAKEOFF_CHESS);
  // The server's `ext` goes along with the echo, unlike in the user's own take-off, which has
  // none.
  msgsender_.sendChessStartMessage(take_off.playerId, gamer.player.ori_player_id, take_off.chessId,
                                   take_off.ext);
  takeOff(gamer, take_off.chessId);
}

void OnlineController::onSelectChessAnimateFinish() {
  // Only a take-off still in progress falls back to waiting; a state that has moved on is kept.
  if (state_ == OP_TAKEOFF_CHESS) setState(OP_WAIT_OTHER);
  checkOverlapUnselect();
  // This lets onUpdate take the next operation from the queue.
  waitAnimate_finish_ = false;
}

void OnlineController::handleOpeartionChessMove(const incoming::MoveChess& move) {
  Player& player = *findPlayer(move.playerId);
  const Pos present = player.getBoardPos(move.chessId);
  // The user's move was applied at the click, so the server's notice of it finds the piece on the
  // expected cell already. Such a notice passes the turn on but moves nothing, and the animations
  // run on undisturbed.
  const bool confirmation = move.playerId == kLocalSeat && present == move.expected;
  if (!confirmation) drawer_.finishAnimations();
  announceMove(move);
  if (move.playerId == kLocalSeat) {
    log.debug_log("[--MOVE--] move my chess to %d-%d-%d server:%d-%d-%d", present.player_id, present.x,
                  present.y, move.expected.player_id, move.expected.x, move.expected.y);
  }
  if (confirmation) return log.debug_log("[--MOVE--] i am already at the pos, pass");
  // On a mismatch checkMove has sent its report, and the piece stays where it is.
  if (!checkMove(player, move)) return;
  moveChess(player, move.chessId, move.step, false, 1);
  setState(OP_WAIT_OTHER);
}

bool OnlineController::moveChess(Player& player, int chessId, int step, bool userclick, int initiative) {
  log.debug_log("OnlineController:moveChess step:%d user:%s", step, userclick);
  // Tested before anything changes, so a false result leaves the board and the flags as they were.
  if (!Ruler::canMoveChess(&player, chessId, step)) {
    log.debug_log("the chess can not move %d,player is %d chess_id is %d", step, player.player_id, chessId);
    return false;
  }
  drawer_.noticeClearSelectChess(player);
  // Both flags go up before the walk starts, and onMoveChessAnimateFinish takes them down. Set
  // afterwards, they could overwrite an end that was already announced.
  waitAnimate_finish_ = true;
  moving_ = true;
  const int walked = walk(player, chessId, step);
  Ext ext = userclick ? MsgSender::setIsNotFromServer() : MsgSender::setIsFromServer();
  // Sent after the walk has been applied, since the prop, the screen position and the victim are
  // all looked up from the piece's current cell.
  sendMove(player, *player.findChess(chessId), walked, MsgSender::setInitiative(std::move(ext), initiative));
  setState(OP_WAIT_OTHER);
  return true;
}

void OnlineController::sendMove(const Player& player, const Chess& chess, int walked, Ext ext) const {
  ChessMove move{.playerId = player.player_id,
                 .oriPlayerId = player.ori_player_id,
                 .chessId = chess.chess_id,
                 .step = walked,
                 .ext = std::move(ext),
                 .propType = props_Infos.getProp(chess.getBoardPos()).value_or(PROP_TYPE_NOTHING),
                 .screen = drawer_.getScreenPos(chess.getBoardPos())};
  // The capture is only announced here. The victim stays on the board until the walk ends, when
  // arrive deals with it.
  if (const std::optional<Chess> victim = findVictim(chess)) {
    move.capture = {victim->player_id, findPlayer(victim->player_id)->ori_player_id, victim->chess_id};
  }
  msgsender_.sendChessMoveMessage(std::move(move));
}

void OnlineController::onMoveChessAnimateFinish(int player_id, int chess_id) {
  // Cleared before the lookups, so that a seat or piece that is gone cannot leave the queue
  // blocked.
  waitAnimate_finish_ = false;
  moving_ = false;
  Player* player = findPlayer(player_id);
  const Chess* chess = player != nullptr ? player->findChess(chess_id) : nullptr;
  if (chess == nullptr) return;
  checkFinish(*player, chess_id);
  // A piece that counts as unmoved at the end of its walk has been sent back. It captures nothing
  // and picks up nothing; it only cries.
  if (!chess->isNotMoved()) return arrive(*chess);
  log.debug_log("MOVE BACK player_id:%d chess_id:%d", player_id, chess_id);
  drawer_.showChessCry(player_id, chess_id);
  checkOverlapUnselect();
  // Holds the queue again, for the cry.
  waitAnimate_finish_ = true;
}

void OnlineController::arrive(const Chess& chess) {
  // Only the user's captures and pick-ups happen here; the server announces those of the other seats.
  const bool is_user = chess.player_id == kLocalSeat;
  // The result is a copy, so the victim's seat can still be named after capture has changed the
  // piece itself. The message goes out for every seat's arrival, even when the board is left to
  // the server.
  if (const std::optional<Chess> victim = findVictim(chess)) {
    if (is_user) capture(*victim);
    msgsender_.sendMoveBackMessage(chess.player_id, victim->player_id);
  } else {
    checkOverlapUnselect();
  }
  if (is_user) pickUpProp(chess.getBoardPos());
}

void OnlineController::handleOpeartionChessMoveBack(const incoming::BackToOriginal& back) {
  const Chess& victim = *findPlayer(back.playerId)->findChess(back.chessId);
  // An unmoved victim means that the capture was applied earlier, for example by the user's own
  // arrival. Then neither the animations nor the state are touched.
  if (!victim.isNotMoved()) drawer_.finishAnimations();
  if (capture(victim)) setState(OP_WAIT_OTHER);
}

void OnlineController::checkOverlapSelect() {
  const BaseGamer* in_turn = findGamer(current_gamer_id);
  // Nothing is laid out unless a choice is open and somebody holds the turn.
  if (state_ != OP_SHOW_DICE || in_turn == nullptr) return;
  layOutChoice(*findPlayer(kLocalSeat), in_turn->getDiceNum(), getPlayers(), drawer_, true);
}

void OnlineController::checkOverlap() {
  // The old layout is undone first, so that the choice is laid out from plain stacks.
  checkOverlapUnselect();
  checkOverlapSelect();
}

}  // namespace kelsa::ludo
