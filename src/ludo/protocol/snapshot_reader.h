#pragma once

#include "ludo/protocol/fields.h"
#include "ludo/protocol/snapshot.h"

namespace kelsa::ludo {

// Both take a snapshot's "extInfo". A bad seat, chessman or prop is skipped with a debug line.
[[nodiscard]] LocalSnapshot readLocalSnapshot(const Fields& info, Log& log);
[[nodiscard]] ServerSnapshot readServerSnapshot(const Fields& info, Log& log);

}  // namespace kelsa::ludo
