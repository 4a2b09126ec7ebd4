/*
 * Walks one board cell by cell: moveStep repeats moveToNext until the steps are used up or the
 * path has no next cell.
 */
#include "ludo/rules/road.h"

namespace kelsa::ludo {

std::vector<Cell> Road::moveStep(std::optional<Cell> from, int step_count, bool is_last_road) {
  constexpr Cell kEntry{3, 6};
  std::vector<Cell> cells;
  cells.reserve(kSix);
  std::optional<Cell> next = from ? moveToNext(*from, is_last_road) : kEntry;
  // Four steps from {3, 2} give {3, 1}, {2, 1}, {1, 1}, {1, 2}, or on the last road {3, 1}, {2,
  // 1}, {2, 2}, {2, 3}.
  while (next && std::ssize(cells) < step_count) {
    cells.push_back(*next);
    next = moveToNext(*next, is_last_road);
  }
  return cells;
}

std::optional<Cell> Road::moveToNext(Cell cell, bool enter_finish_path) {
  if (!cell.isOnGrid() || cell == Cell{1, 6}) return std::nullopt;
  if (cell == Cell{2, 6}) return kFinish;
  // Tested before the rule for row 3, which would lead to {3, 0}.
  if (cell == Cell{3, 1}) return Cell{2, 1};
  if (cell.x == 3) return Cell{3, cell.y - 1};
  if (cell == Cell{2, 1} && !enter_finish_path) return Cell{1, 1};
  return Cell{cell.x, cell.y + 1};
}

}  // namespace kelsa::ludo
