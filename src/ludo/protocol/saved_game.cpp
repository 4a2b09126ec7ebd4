/*
 * Writes a local match as the text of a saved game: an array with one `OP_REFRESH_GAME` operation,
 * the code under which a local match reads a snapshot. Seats, their chessmen and the props are
 * encoded by one helper each, and the snapshot itself is left unchanged.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "ludo/protocol/snapshot.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;

json encodeChessmen(const SeatInfo& seat) {
  json chessmen = json::array();
  for (const auto& [id, pos] : seat.chesses) {
    // "playerId" is the owner and "boardId" the quarter stood on: a chessman of seat 3 on board 1
    // gives 3 and 1.
    chessmen.push_back({{"chessId", id},
                        {"playerId", seat.playerId},
                        {"boardId", pos.player_id},
                        {"x", pos.x},
                        {"y", pos.y}});
  }
  return chessmen;
}

json encodeSeat(const LocalSeat& seat) {
  const bool in_turn = seat.status == PLAYER_IN_TURN;
  // Any status but in turn is saved as `PLAYER_INGAMEING`. The count of sixes is kept only for the
  // seat in turn and never falls below 0: -1 becomes 0.
  json record = {
      {"oriPlayerId", seat.playerId},
      {"playerId", seat.playerId},
      {"playerType", seat.playerType},
      {"playerColor", COLOR_NONE},
      {"status", in_turn ? PLAYER_IN_TURN : PLAYER_INGAMEING},
      {"sixNumber", in_turn ? std::max(seat.sixNumber, 0) : 0},
      {"ranking", seat.ranking},
      {"chessSkin", seat.chessSkin},
      {"chesses", encodeChessmen(seat)},
      {"barrier", seat.barrier},
  };
  // A known dice value means the roll is done and the move is due; without one the seat has yet to
  // roll.
  if (in_turn) {
    record["currentOp"]["operation"] = seat.dicenum ? OP_SHOW_DICE : OP_NOTIFY_ROLLDICE;
    if (seat.dicenum) record["currentOp"]["dicenum"] = *seat.dicenum;
  }
  return record;
}

json encodeProps(std::vector<PropInfo> props) {
  // Sorts its own copy. Owners 2, 1, 2 become 1, 2, 2, with the two props of seat 2 in their old
  // order.
  std::ranges::stable_sort(props, {}, &PropInfo::owner);
  json records = json::array();
  for (const auto& [pos, type, owner] : props) {
    records.push_back(
        {{"board", pos.player_id}, {"x", pos.x}, {"y", pos.y}, {"type", type}, {"owner", owner}});
  }
  return records;
}

}  // namespace

std::string encodeSavedGame(const LocalSnapshot& game) {
  json info = {{"playerId", 0}, {"oriPlayerId", 0}, {"playerInfos", json::array()}};
  for (const LocalSeat& seat : game.playerInfos) info["playerInfos"].push_back(encodeSeat(seat));
  // Without props the key is left out, whereas "playerInfos" is written even when empty.
  if (!game.props.empty()) info["props"] = encodeProps(game.props);
  const json operation = {{"operation", OP_REFRESH_GAME}, {"id", 0}, {"opId", 0}, {"extInfo", info}};
  return json::array({operation}).dump();
}

}  // namespace kelsa::ludo
