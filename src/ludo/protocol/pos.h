#pragma once

#include <compare>
#include <vector>

namespace kelsa::ludo {

/// Seats, and the boards (quarters) that belong to them, are numbered from 1: top left, top right, bottom
/// left, bottom right.
inline constexpr int kSeatCount = 4;
/// The bottom left seat: the device's user in online play, and the one whose colour decides the others'.
inline constexpr int kLocalSeat = 3;
/// Chessmen of one seat, numbered from 1.
inline constexpr int kChessCount = 4;
/// The dice value that lets a chessman take off; also the highest one.
inline constexpr int kSix = 6;

inline constexpr int kRows = 3;
inline constexpr int kColumns = 6;

/// A place on one board: row `x` and column `y` of its grid, from 1, or else home or the finish.
struct Cell {
  int x = 0;
  int y = 0;

  [[nodiscard]] constexpr bool isOnGrid() const { return x >= 1 && x <= kRows && y >= 1 && y <= kColumns; }
  [[nodiscard]] constexpr bool isInHomeColumn() const { return x == 2 && y > 1; }

  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

inline constexpr Cell kHome{-1, -1};
inline constexpr Cell kStart{1, 2};
inline constexpr Cell kFinish{0, 0};

/// A cell of the whole board.
struct Pos {
  constexpr Pos() = default;
  constexpr Pos(int pid, int row, int column) : player_id(pid), x(row), y(column) {}
  constexpr Pos(int pid, Cell cell) : Pos(pid, cell.x, cell.y) {}

  [[nodiscard]] constexpr Cell cell() const { return {x, y}; }

  friend constexpr auto operator<=>(const Pos&, const Pos&) = default;  // NOLINT(modernize-use-nullptr)

  int player_id = -1;  ///< The board the cell lies on, not the owner of anything on it.
  int x = -1;
  int y = -1;
};

/// The answer where there is no cell to name.
inline constexpr Pos kNowhere{-1, -1, -1};

/// Cells in walking order, without the one the walk starts from.
using Walk = std::vector<Pos>;

/// A point on the host's screen: pixels from the top left corner.
struct ScreenPos {
  double x = 0;
  double y = 0;
};

}  // namespace kelsa::ludo
