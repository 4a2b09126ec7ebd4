#pragma once

#include <string>
#include <string_view>

#include "apps/ludo/play/table.h"
#include "ludo/protocol/snapshot.h"

// The texts that the host itself sends to the game.
namespace kelsa::ludo::play::message {

/// Starts a local match. A saved game has no colours of its own, so they come from the seats.
[[nodiscard]] std::string snapshot(const LocalSnapshot& board, const Seats& seats);
[[nodiscard]] std::string diceValue(int seat, int value);
[[nodiscard]] std::string openFenceChoice(int seat);
[[nodiscard]] std::string closeFenceChoice();
[[nodiscard]] std::string save();
/// For every kind of match.
[[nodiscard]] std::string name(int seat, std::string_view text);

}  // namespace kelsa::ludo::play::message
