/*
 * Converts operations between LogicOp records and the JSON that the host exchanges. The create
 * functions fill in only the fields that their operation uses, and encode writes just those that
 * are set, so an unset optional becomes an absent key and not a null. Incoming elements take the
 * opposite path: fromJson reads them through Fields, which turns a malformed one into an empty
 * result. Roll requests have a format of their own and bypass encode.
 */
#include "ludo/protocol/logic_op.h"

#include <nlohmann/json.hpp>

#include "ludo/protocol/fields.h"
#include "ludo/protocol/snapshot_reader.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;

LogicOp::ExtInfo readExtInfo(const Fields& info, bool from_server, Log& log) {
  // Read first so that its two lists can be moved into the record at the end.
  ServerSnapshot snapshot = readServerSnapshot(info, log);
  // An absent "ext" still gives an Ext, holding just "fromServer". The landing cell is different:
  // it stays unset without "chessInfos", but an empty list there sets it to -1, -1, -1.
  return {.playerId = info.findNumber("playerId"),
          .oriPlayerId = info.findServerId("oriPlayerId"),
          .diceNum = info.findNumber("diceNum"),
          .chessId = info.findNumber("chessId"),
          .step = info.findNumber("step"),
          .type = info.findNumber("type"),
          .ext = info.findObject("ext").toExt(from_server),
          .chessInfos = info.has("chessInfos") ? std::optional(readExpectedCell(info)) : std::nullopt,
          .playerInfos = std::move(snapshot.playerInfos),
          .magicInfos = std::move(snapshot.magicInfos)};
}

// Writes only the small fields and the extras. The chessInfos, playerInfos and magicInfos of a
// record that was read are not written back.
json encode(const LogicOp& record) {
  // Hosts expect the empty list of players as an object.
  json info = {{"opName", record.opName()}, {"playerInfos", json::object()}};
  // Taking the wider ServerId lets the optional ints share this helper. A value of 0 is set, and
  // so is written.
  const auto put = [&](const char* key, std::optional<ServerId> number) {
    if (number) info[key] = *number;
  };
  put("playerId", record.extInfo.playerId);
  put("oriPlayerId", record.extInfo.oriPlayerId);
  put("diceNum", record.extInfo.diceNum);
  put("chessId", record.extInfo.chessId);
  put("step", record.extInfo.step);
  put("type", record.extInfo.type);
  if (record.extInfo.ext) info["ext"] = record.extInfo.ext->toJson();
  return {{"id", record.id}, {"operation", record.operation}, {"extInfo", std::move(info)}};
}

// Lets operations with the same fields share one builder. A show-dice record, for instance, is a
// roll record whose code 0 is replaced by 1.
LogicOp withCode(op code, LogicOp record) {
  record.operation = code;
  return record;
}

}  // namespace

LogicOp LogicOp::createRollDiceOp(int id, int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                  OptionalExt ext) {
  LogicOp record{id, OP_NOTIFY_ROLLDICE, {.playerId = playerId, .oriPlayerId = oriPlayerId, .ext = ext}};
  if (dice_num) record.extInfo.diceNum = dice_num;
  return record;
}

LogicOp LogicOp::createShowDiceOp(int id, int playerId, ServerId oriPlayerId, std::optional<int> dice_num,
                                  OptionalExt ext) {
  return withCode(OP_SHOW_DICE, createRollDiceOp(id, playerId, oriPlayerId, dice_num, ext));
}

LogicOp LogicOp::createFlyChessOp(int id, int playerId, ServerId oriPlayerId, int chessId, OptionalExt ext) {
  return {id,
          OP_TAKEOFF_CHESS,
          {.playerId = playerId, .oriPlayerId = oriPlayerId, .chessId = chessId, .ext = ext}};
}

LogicOp LogicOp::createMoveChessOp(int id, int playerId, ServerId oriPlayerId, int chessId, int step,
                                   OptionalExt ext) {
  return {id,
          OP_MOVE_CHESS,
          {.playerId = playerId, .oriPlayerId = oriPlayerId, .chessId = chessId, .step = step, .ext = ext}};
}

LogicOp LogicOp::createMoveBackOp(int id, int playerId, ServerId oriPlayerId, int chessId, OptionalExt ext) {
  return withCode(OP_BACKTO_ORIGINAL, createFlyChessOp(id, playerId, oriPlayerId, chessId, ext));
}

LogicOp LogicOp::createPlayerUsePropOp(int id, int playerId, ServerId oriPlayerId, proptype type,
                                       OptionalExt ext) {
  return {id,
          OP_USE_TOOL,
          {.playerId = playerId, .oriPlayerId = oriPlayerId, .type = static_cast<int>(type), .ext = ext}};
}

LogicOp LogicOp::createPlayerGetPropOp(int id, int playerId, ServerId oriPlayerId, proptype type,
                                       OptionalExt ext) {
  return withCode(OP_PICK_TOOL, createPlayerUsePropOp(id, playerId, oriPlayerId, type, ext));
}

LogicOp LogicOp::createPlayAnimateOp(int id, animatetype type, int playerId, OptionalExt ext) {
  // "type" holds an animatetype here but a proptype in the prop operations, so a 2 means GET_PROP
  // here and PROP_TYPE_SET_DICE there. The operation code must be looked at first.
  return {id, OP_PLAY_Animate, {.playerId = playerId, .type = static_cast<int>(type), .ext = ext}};
}

LogicOp LogicOp::createPlayerPlacePropOp(int id, int playerId, proptype type, OptionalExt ext) {
  // The server id is given as 0, not left unset, so the host receives "oriPlayerId" with the value
  // 0.
  return withCode(OP_PLACE_TOOL, createPlayerUsePropOp(id, playerId, 0, type, ext));
}

std::optional<LogicOp> LogicOp::fromJson(const nlohmann::json& json, bool from_server, Log& log) {
  std::optional<LogicOp> record;
  Fields::tryRead(json, "the message", log, [&](const Fields& element) {
    // Assigned in one go after everything has been read, so a BadField on the way leaves the
    // result empty, never half filled. The code is cast without a check against the known
    // operations, so a reader of the record has to cope with others. The element's "id" is not
    // read.
    record = {.operation = static_cast<op>(element.number("operation")),
              .extInfo = readExtInfo(element.object("extInfo"), from_server, log)};
  });
  return record;
}

std::string encodeOperations(const std::vector<LogicOp>& operations) {
  json message = json::array();
  for (const LogicOp& record : operations) message.push_back(encode(record));
  // No operations give an empty array, "[]".
  return message.dump();
}

std::string encodeRollRequest(int playerId, ServerId oriPlayerId, int dice_num) {
  const LogicOp record{.operation = OP_PLAYER_ROLL_NUM_STATUS};
  // The dice value travels as text under "step", so 6 becomes "6", where encode would write a bare
  // number. The result is also a single object, not an array as encodeOperations gives.
  const json info = {{"step", std::to_string(dice_num)},
                     {"opName", record.opName()},
                     {"playerId", playerId},
                     {"oriPlayerId", oriPlayerId}};
  return json{{"id", record.id}, {"operation", record.operation}, {"extInfo", info}}.dump();
}

}  // namespace kelsa::ludo
