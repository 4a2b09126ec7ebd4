#pragma once

#include "engine/core/math.h"

// How several chessmen share a cell. `index` counts from 1 to `total`. An entry (x, y) puts the chessman
// (-x, y) design pixels off the middle of the cell.
namespace kelsa::ludo {

/// Resting stacks. `final` is true on the finish, where they line up along the seat's triangle.
struct ChessOverlap {
  [[nodiscard]] static float getScale(int total, int index, bool final);
  [[nodiscard]] static Vec2 getDiffPosition(int total, int index, int player_id, bool final);
};

/// Stacks whose first chessman may be chosen: it keeps its size, and the others step behind it.
struct ChessOverlapSelected {
  [[nodiscard]] static float getScale(int total, int index);
  [[nodiscard]] static Vec2 getDiffPosition(int total, int index);
};

}  // namespace kelsa::ludo
