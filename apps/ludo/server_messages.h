#pragma once

#include <string>

#include "apps/ludo/referee_board.h"

// The texts that a server sends to the game, one operation each; docs/protocol.md has their layout.
namespace kelsa::ludo::server {

/// The key of the ext that carries the referee's count of phases there and back.
inline constexpr const char* kSerial = "serial";

[[nodiscard]] std::string rollNotice(const RefereeBoard& board, int serial);
[[nodiscard]] std::string diceValue(const RefereeBoard& board, int serial);
/// The take-off or the walk, without its consequences.
[[nodiscard]] std::string move(const RefereeBoard::Move& made);
[[nodiscard]] std::string capture(const Chess& victim, int attacker);
/// One of the operations 7 to 10.
[[nodiscard]] std::string prop(op code, int seat, const Prop& which);
[[nodiscard]] std::string cancelFence();
/// With `holding`, the seat in turn has rolled and is still to move.
[[nodiscard]] std::string snapshot(const RefereeBoard& board, playercolor color, bool holding, int serial);

}  // namespace kelsa::ludo::server
