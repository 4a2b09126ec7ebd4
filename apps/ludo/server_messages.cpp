/*
 * Builds the JSON texts of the game's operations from the state of a RefereeBoard or from the
 * outcome of one move. The public functions gather the fields of an operation and hand them to
 * message, which adds the common envelope. snapshot is the large one: it joins a record for each
 * seat with the records of the props and fences. Nothing here changes the board, so a text shows
 * the board as it stands at the call.
 */
#include "apps/ludo/server_messages.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace kelsa::ludo::server {
namespace {

using nlohmann::json;

// The envelope is an array with one object. json::array is spelled out because a braced list alone
// leaves it to the library to choose between array and object.
std::string message(op code, const json& info) {
  return json::array({{{"operation", code}, {"extInfo", info}}}).dump();
}

// The key of the board differs by use: chesses and landings take "boardId", props take "board".
json cellRecord(const char* board_key, Pos pos) {
  return {{board_key, pos.player_id}, {"x", pos.x}, {"y", pos.y}};
}

json chessRecords(const Player& player) {
  json records = json::array();
  for (const Chess& chess : player.chess) {
    records.emplace_back(cellRecord("boardId", chess.getBoardPos()))["chessId"] = chess.chess_id;
  }
  return records;
}

json propRecords(const RefereeBoard& board) {
  json records = json::array();
  // Props and fences share this loop and differ in the keys merged into each record: "set" is 0
  // for the board's own props, and 1 for fences, which also name their owner.
  const auto add = [&](const PropsInfos& props, const json& keys) {
    for (const auto& [type, pos] : props.props_Infos) {
      json& record = records.emplace_back(cellRecord("board", pos));
      record["type"] = type;
      record.update(keys);
    }
  };
  add(board.props_Infos, {{"set", 0}});
  for (const auto& [owner, fences] : board.gamerProp)
    add(fences, {{"set", 1}, {"extras", {{"playerid", owner}}}});
  return records;
}

json seatRecord(const RefereeBoard& board, const Player& player, const json& turn) {
  json ext = {{"passagewayOpen", player.hasBarrier() ? "0" : "1"}};
  playerstatus status = PLAYER_INGAMEING;
  // The order of the cases matters. A winner stays a winner even while the turn is still theirs,
  // and once the match is decided nobody is in turn. With winners 3 and 1, seat 1 gets rank 2.
  if (const auto place = std::ranges::find(board.winners(), player.player_id);
      place != board.winners().end()) {
    status = PLAYER_WIN;
    ext["rank"] = place - board.winners().begin() + 1;
  } else if (board.isDecided()) {
    status = PLAYER_LOSE;
  } else if (player.player_id == board.seat()) {
    status = PLAYER_IN_TURN;
    ext.update(turn);
  }
  return {{"playerId", player.player_id},
          {"oriPlayerId", player.ori_player_id},
          {"status", status},
          {"chesses", chessRecords(player)},
          {"currentOp", {{"extInfo", {{"ext", ext}}}}}};
}

}  // namespace

// Names the seat in turn, so it has to be built before the turn passes. The number thrown is not
// in it: diceNum is 0, and diceValue carries the roll.
std::string rollNotice(const RefereeBoard& board, int serial) {
  return message(OP_NOTIFY_ROLLDICE, {{"playerId", board.seat()},
                                      {"oriPlayerId", board.findPlayer(board.seat())->ori_player_id},
                                      {"diceNum", 0},
                                      {"ext", {{"sixnum", board.sixes()}, {kSerial, serial}}}});
}

std::string diceValue(const RefereeBoard& board, int serial) {
  return message(OP_SHOW_DICE,
                 {{"playerId", board.seat()}, {"diceNum", board.dice()}, {"ext", {{kSerial, serial}}}});
}

std::string move(const RefereeBoard::Move& made) {
  json info = {{"playerId", made.seat}, {"chessId", made.chess_id}};
  // A take-off carries neither a step nor a landing cell, so it leaves before they are added.
  if (made.take_off) return message(OP_TAKEOFF_CHESS, info);
  info["step"] = made.dice;
  info["chessInfos"] = json::array({cellRecord("boardId", made.landing)});
  return message(OP_MOVE_CHESS, info);
}

// playerId is the seat that loses the chess; the one that captured it is in the ext.
std::string capture(const Chess& victim, int attacker) {
  return message(
      OP_BACKTO_ORIGINAL,
      {{"playerId", victim.player_id}, {"chessId", victim.chess_id}, {"ext", {{"attackid", attacker}}}});
}

std::string prop(op code, int seat, const Prop& which) {
  return message(code,
                 {{"playerId", seat}, {"type", which.props_id}, {"ext", cellRecord("board", which.pos)}});
}

std::string cancelFence() {
  return message(OP_CANCEL_SET_TOOL, json::object());
}

std::string snapshot(const RefereeBoard& board, playercolor color, bool holding, int serial) {
  // Goes into the record of the seat in turn alone. Without holding, dicenum is 0 whatever the
  // board last recorded. The flag showdice is a text, but the counts are numbers.
  const json turn = {{"showdice", holding ? "1" : "0"},
                     {"dicenum", holding ? board.dice() : 0},
                     {"sixnum", board.sixes()},
                     {kSerial, serial}};
  json seats = json::array();
  for (const auto& [seat, gamer] : board.gamers) {
    json& record = seats.emplace_back(seatRecord(board, gamer->player, turn));
    if (seat == kLocalSeat) record["playerColor"] = color;
  }
  return message(OP_REFRESH_GAME, {{"playerInfos", seats}, {"magicInfos", propRecords(board)}});
}

}  // namespace kelsa::ludo::server
