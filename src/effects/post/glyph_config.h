#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

// The glyph effect's two JSON texts; docs/effects.md gives their form. A bad text throws a std::exception
// that names the key.

namespace kelsa::glyph {

/// Which cell of the atlas shows which byte.
struct Mapping {
  IVec2 grid{1};                              ///< Columns and rows.
  std::array<std::optional<IVec2>, 256> map;  ///< Column and row.
};

/// In view units: from the top-left corner, the view being 1 wide and 1 tall.
struct LineSetting {
  Vec2 size{1, 1};
  Vec2 spacing{1, 0};
  Vec2 anchor{0};
  Vec2 offset{0};
};

[[nodiscard]] Mapping readMapping(const std::string& text);

/// Evaluates the expressions for a view of that many pixels.
[[nodiscard]] std::vector<LineSetting> readSettings(const std::string& text, Vec2 view);

}  // namespace kelsa::glyph
