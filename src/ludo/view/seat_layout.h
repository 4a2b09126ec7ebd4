#pragma once

#include <array>
#include <numbers>
#include <string_view>

#include "engine/core/math.h"
#include "ludo/protocol/pos.h"
#include "ludo/rules/utils.h"

namespace kelsa::ludo {

inline constexpr float kHalfTurn = std::numbers::pi_v<float>;
inline constexpr float kQuarterTurn = kHalfTurn / 2;

/// How the four quarters differ. Lengths are design pixels, angles radians.
struct SeatLayout {
  float angle;      ///< Of the quarter, against seat 1's.
  Vec2 pathoffset;  ///< The middle of the home-path flag.
  float path_angle;
  Vec2 name;
  std::string_view barrier_opening;
  /// Where each chessman's base spot lies on screen.
  std::array<std::string_view, kChessCount> corner_marks;
};

inline constexpr std::array<SeatLayout, kSeatCount> kSeatLayouts{{
    {0,
     {-156, 0},
     kQuarterTurn,
     {-241, 342},
     "left_right",
     {"left_up", "right_up", "left_down", "right_down"}},
    {3 * kQuarterTurn,
     {0, 156},
     0,
     {241, 342},
     "up_down",
     {"right_up", "right_down", "left_up", "left_down"}},
    {kQuarterTurn,
     {0, -156},
     kHalfTurn,
     {-241, -342},
     "down_up",
     {"left_down", "left_up", "right_down", "right_up"}},
    {kHalfTurn,
     {156, 0},
     3 * kQuarterTurn,
     {241, -342},
     "right_left",
     {"right_down", "left_down", "right_up", "left_up"}},
}};

/// The index of a seat, board or chessman in a table of four. Every id but 1, 2 and 3 is the last.
[[nodiscard]] constexpr std::size_t indexOf(int id) {
  return id >= 1 && id <= 3 ? id - 1 : 3;
}

[[nodiscard]] constexpr std::size_t indexOf(GridPos quarter) {
  return indexOf(convertPosToId(quarter.row, quarter.column));
}

}  // namespace kelsa::ludo
