#pragma once

#include <string>
#include <string_view>

#include "apps/ludo/play/table.h"

// Everything that the host says to the players.
namespace kelsa::ludo::play {

/// What to do next, or what is going on.
[[nodiscard]] std::string hint(const Table& table);

/// The game type's rule, in a line.
[[nodiscard]] std::string_view ruleLine(gametype game);

/// What landing on a prop is good for.
[[nodiscard]] std::string_view propLine(proptype type);

/// What stands under a seat's name.
[[nodiscard]] std::string_view role(const Seat& seat);

/// Names the winner of a match that is over.
[[nodiscard]] std::string headline(const Table& table);

/// The ranking for a terminal, a line a seat.
[[nodiscard]] std::string rankingText(const Table& table);

}  // namespace kelsa::ludo::play
