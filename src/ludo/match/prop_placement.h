#pragma once

#include <array>
#include <optional>

#include "engine/core/random.h"
#include "ludo/rules/match_controller.h"

namespace kelsa::ludo {

/// What a magic match starts with. Each prop that is picked up is replaced by one of its type.
inline constexpr std::array kStartProps{PROP_TYPE_ROLL,         PROP_TYPE_ROLL,        PROP_TYPE_ROLL,
                                        PROP_TYPE_ROLL,         PROP_TYPE_SET_DICE,    PROP_TYPE_SET_DICE,
                                        PROP_TYPE_SET_OBSTACLE, PROP_TYPE_SET_OBSTACLE};

/// A random blank cell of the loop for a new system prop, never a start cell. A board holds at most two of
/// the start props (`isFirst`) and three later on. Nothing when there is no room.
[[nodiscard]] std::optional<Pos> findPropCell(const MatchController& match, engine::Random& random,
                                              bool isFirst);

}  // namespace kelsa::ludo
