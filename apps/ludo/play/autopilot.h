#pragma once

#include <optional>

#include "apps/ludo/play/position.h"
#include "apps/ludo/play/table.h"
#include "engine/core/math.h"

namespace kelsa::ludo::play {

/// Where a sensible player in the seat in turn would click now, in the points of `layout`; nothing when there
/// is nothing to do. It plays the computer's props, and the people's seats under --autoplay.
[[nodiscard]] std::optional<Vec2> nextClick(const Table& table, Position& position);

/// Where the chessman stands that it would play with the table's die.
[[nodiscard]] Vec2 bestPiecePoint(const Table& table, Position& position);

}  // namespace kelsa::ludo::play
