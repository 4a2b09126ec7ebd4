/*
 * Works out size and offset of each chessman in a shared cell from the stack's total and its own
 * index alone, without any state. Resting stacks fill the smallest grid that holds them, except
 * that two or three on the finish line up along a row chosen by seat.
 */
#include "ludo/view/chess_overlap.h"

#include <algorithm>

#include "ludo/view/seat_layout.h"
#include "ludo/view/stage.h"

namespace kelsa::ludo {
namespace {

constexpr float kSpan = kCellSize * 0.85F;
constexpr float kRestingFactor = 0.8F;

struct Grid {
  int columns;
  int rows;
};

// Must stay in order of capacity, since gridFor takes the first that fits: 5 chessmen get 3 by 2.
// Above 16 the last grid serves.
constexpr Grid kGrids[] = {{1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}};

/// The first slot of each seat's finish, and the step to the next.
constexpr struct {
  Vec2 first, step;
} kFinishRows[] = {
    {{kSpan / 4, kSpan / 2}, {0, -kSpan / 2}},
    {{kSpan / 2, kSpan / 4}, {-kSpan / 2, 0}},
    {{kSpan / 2, -kSpan / 4}, {-kSpan / 2, 0}},
    {{-kSpan / 4, kSpan / 2}, {0, -kSpan / 2}},
};

Grid gridFor(int total) {
  const auto* fitting =
      std::ranges::find_if(kGrids, [&](Grid grid) { return grid.columns * grid.rows >= total; });
  return fitting == std::end(kGrids) ? fitting[-1] : *fitting;
}

}  // namespace

float ChessOverlap::getScale(int total, int /*index*/, bool final) {
  if (total <= 1) return 1;
  if (final) return (total == 2 ? 0.7F : 0.5F) * kRestingFactor;
  return kRestingFactor / static_cast<float>(gridFor(total).columns);
}

Vec2 ChessOverlap::getDiffPosition(int total, int index, int player_id, bool final) {
  const Grid grid = gridFor(total);
  const int slot = std::clamp(index, 1, grid.columns * grid.rows) - 1;
  if (final && (total == 2 || total == 3)) {
    const auto& [first, step] = kFinishRows[indexOf(player_id)];
    // A pair takes slots 0 and 2 of the three, leaving the middle free.
    return first + step * static_cast<float>(total == 2 ? 2 * slot : slot);
  }
  const Vec2 counts(grid.columns, grid.rows);
  // Slots run row by row from the upper left. For 4 chessmen, index 1 gives (kSpan / 4, kSpan / 4)
  // and index 4 the negative of both.
  return ((counts - 1.0F) / 2.0F - Vec2(slot % grid.columns, slot / grid.columns)) * kSpan / counts;
}

float ChessOverlapSelected::getScale(int total, int index) {
  return total == 1 || index == 1 ? 1 : 0.4F * 0.7F;
}

Vec2 ChessOverlapSelected::getDiffPosition(int /*total*/, int index) {
  constexpr float kAside = 15.12F;
  if (index <= 1) return {0, 0};
  return {index == 2 ? kAside : -kAside, kAside};
}

}  // namespace kelsa::ludo
