#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "apps/ludo/play/table.h"
#include "engine/core/log.h"

namespace kelsa::ludo::play {

/// What a person decides about a new match.
struct Setup {
  vstype mode = GAME_VS_COMPUTER;
  gametype game = GAME_TYPE_LUDO_CLASSIC;
  int players = kSeatCount;
  playercolor color = COLOR_BLUE;  ///< Of the bottom left seat.
  std::vector<std::string>
      names;  ///< Clockwise from that seat. Seats without one are called by their colour.
};

[[nodiscard]] playercolor colorOf(int seat, playercolor local_color, Log& log);
[[nodiscard]] std::string_view colorName(playercolor color);

[[nodiscard]] Table newTable(const Setup& setup, Log& log);

}  // namespace kelsa::ludo::play
