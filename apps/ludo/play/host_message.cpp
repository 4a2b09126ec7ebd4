/*
 * Builds the JSON texts that the host sends to the game. Each is an array holding one operation
 * with its extInfo, and they all go through the same helper.
 */
#include "apps/ludo/play/host_message.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace kelsa::ludo::play::message {
namespace {

using nlohmann::json;

std::string operation(op code, const json& info = json::object()) {
  // With the replace handler, a name with broken UTF-8 gets substitute characters; the default
  // handler would throw.
  return json::array({{{"operation", code}, {"extInfo", info}}})
      .dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string snapshot(const LocalSnapshot& board, const Seats& seats) {
  // Reuses the encoding of saved games: its extInfo is taken out, given colours and wrapped again
  // as a refresh. Every playerId on the board needs an entry in the seats.
  json info = engine::decodeJson(encodeSavedGame(board))[0]["extInfo"];
  for (json& seat : info["playerInfos"]) seat["playerColor"] = seats.at(seat["playerId"]).color;
  return operation(OP_REFRESH_GAME, info);
}

std::string diceValue(int seat, int value) {
  return operation(OP_SHOW_DICE, {{"playerId", seat}, {"diceNum", value}});
}

std::string openFenceChoice(int seat) {
  return operation(OP_USE_TOOL, {{"playerId", seat}, {"type", PROP_TYPE_SET_OBSTACLE}});
}

std::string closeFenceChoice() {
  return operation(OP_CANCEL_SET_TOOL);
}

std::string save() {
  return operation(OP_SAVE_GAME);
}

std::string name(int seat, std::string_view text) {
  return operation(OP_SHOW_NAME, {{"playerId", seat}, {"name", text}, {"ext", {{"name", text}}}});
}

}  // namespace kelsa::ludo::play::message
