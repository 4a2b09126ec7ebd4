#pragma once

#include <optional>
#include <vector>

#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// The geometry of one board, which is the same for all four. Column 6 lies next to the centre.
///
///            y = 1   2   3   4   5   6
///     x = 1      >   S   >   >   >   >    on to the next board     S  start cell, safe
///     x = 2      ^   h   h   h   h   h    finish                   h  home column, for the owner only
///     x = 3      ^   <   *   <   <   <    in from the last board   *  safe
class Road {
 public:
  /// On a safe cell nothing is captured and no blockade forms.
  [[nodiscard]] static constexpr bool isSafe(int x, int y) {
    return Cell{x, y} == kStart || Cell{x, y} == Cell{3, 3};
  }

  /// Whether a fence may ever stand on this cell of the grid.
  [[nodiscard]] static constexpr bool takesFence(Cell cell) {
    return cell != kStart && !cell.isInHomeColumn();
  }

  /// Up to `step_count` cells after `from`; without `from` the walk enters this board. With `is_last_road` it
  /// turns into the home column. A shorter walk that does not end on the finish goes on on the next board.
  [[nodiscard]] static std::vector<Cell> moveStep(std::optional<Cell> from, int step_count,
                                                  bool is_last_road);

 private:
  [[nodiscard]] static std::optional<Cell> moveToNext(Cell cell, bool enter_finish_path);
};

}  // namespace kelsa::ludo
