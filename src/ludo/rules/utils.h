#pragma once

#include <algorithm>

#include "engine/core/log.h"
#include "ludo/protocol/logic_constants.h"

namespace kelsa::ludo {

/// A place on the 2 x 2 grid of the boards, or of the four spots of a base; from 1.
struct GridPos {
  int row = 1;
  int column = 1;

  friend constexpr bool operator==(const GridPos&, const GridPos&) = default;
};

/// Every id but 1, 2 and 3 lies bottom right.
[[nodiscard]] constexpr GridPos convertIdToPos(int id) {
  if (id < 1 || id > 3) return {2, 2};
  return {(id + 1) / 2, 2 - id % 2};
}

[[nodiscard]] constexpr int convertPosToId(int row, int column) {
  return (row - 1) * 2 + column;
}

/// The next seat or board clockwise: 1, 2, 4, 3, 1. Walks, turns and colours all go round this way.
[[nodiscard]] constexpr int nextPlayer(int id) {
  switch (id) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 4:
      return 3;
    default:
      return 1;
  }
}

/// The colour of the next seat clockwise: blue, red, green, yellow. Blue follows an invalid colour.
[[nodiscard]] playercolor nextColor(playercolor color, Log& log);

using std::ranges::reverse;

}  // namespace kelsa::ludo
