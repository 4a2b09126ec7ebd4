#pragma once

#include "apps/ludo/play/painter.h"
#include "apps/ludo/play/table.h"

// What the host shows around the board. Every animation is a function of the table's time.
namespace kelsa::ludo::play {

/// The seats' panels, the die, the props and the hint; at the end also the ranking.
void paintTable(Painter& painter, const Table& table);

/// Seconds after the end of a match by which the ranking stands complete.
inline constexpr double kRankingSeconds = 3;

void paintRanking(Painter& painter, const Table& table);

}  // namespace kelsa::ludo::play
