#pragma once

#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "ludo/protocol/logic_constants.h"

namespace kelsa::ludo {

/// A seat's summary with no form on the wire: it reads as its defaults and writes nothing. Snapshots carry
/// `SeatInfo` instead.
struct LogicPlayerInfo {
  static LogicPlayerInfo fromJson(const nlohmann::json& /*json*/) { return {}; }
  void toJson() const {}

  ServerId oriPlayerId = 1;
  int playerId = 1;
  userrole playerType = GAME_ROLE_LOCAL_PLAYER;
  playercolor playerColor = COLOR_GREEN;
  int chesses = 0;
  playerstatus status = PLAYER_NONE;
  std::optional<op> currentOp;
};

}  // namespace kelsa::ludo
