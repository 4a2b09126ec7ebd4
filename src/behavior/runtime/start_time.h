#pragma once

#include <cstdint>

#include "behavior/runtime/blackboard.h"
#include "behavior/runtime/tick.h"

namespace kelsa::arbor {

/// The clock at a node's first tick. Neither init nor reset clears it; stored trees rely on that.
inline constexpr Key<std::int64_t> kStartTime{"startTime"};

/// Whether the whole seconds since the start time in `memory` exceed `milliseconds`. The first call starts
/// it.
bool hasRunOut(const Tick& tick, Memory& memory, double milliseconds);

}  // namespace kelsa::arbor
