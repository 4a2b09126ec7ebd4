#pragma once

#include "engine/core/math.h"
#include "ludo/protocol/logic_constants.h"
#include "ludo/rules/utils.h"

// Where the host's controls lie around the board, in design pixels from the screen's centre with y up.
namespace kelsa::ludo::play::layout {

/// The least that shows everything.
inline constexpr IVec2 kScreen{750, 1180};
inline constexpr Vec2 kHint{0, -555};
inline constexpr Vec2 kRuleLine{0, 555};

inline constexpr Vec2 kHalfDie{54, 54};
inline constexpr Vec2 kHalfButton{46, 28};
inline constexpr Vec2 kHalfValue{28, 40};

/// Mirrors a point of the top right seat to this seat's corner.
[[nodiscard]] inline Vec2 corner(int seat) {
  const GridPos quarter = convertIdToPos(seat);
  return {quarter.column == 1 ? -1 : 1, quarter.row == 1 ? 1 : -1};
}

[[nodiscard]] inline Vec2 panel(int seat) {
  return corner(seat) * Vec2(187, 465);
}

[[nodiscard]] inline Vec2 die(int seat) {
  return corner(seat) * Vec2(309, 465);
}

/// The middle of what the die leaves of the panel.
[[nodiscard]] inline Vec2 caption(int seat) {
  return corner(seat) * Vec2(134, 465);
}

[[nodiscard]] inline Vec2 propButton(int seat, proptype type) {
  return caption(seat) + Vec2(type == PROP_TYPE_SET_DICE ? -52 : 52, -18);
}

/// The six values to choose from cover the neighbour's panel, which leaves the board in sight.
[[nodiscard]] inline Vec2 valuePanel(int seat) {
  return panel(seat) * Vec2(-1, 1);
}

[[nodiscard]] inline Vec2 value(int seat, int number) {
  return valuePanel(seat) + Vec2((static_cast<float>(number) - 3.5F) * 2 * kHalfValue.x, 0);
}

[[nodiscard]] inline bool hits(Vec2 point, Vec2 centre, Vec2 half_size) {
  return Rect{centre - half_size, centre + half_size}.contains(point);
}

}  // namespace kelsa::ludo::play::layout
