#pragma once

#include <memory>

#include "framework/entry.h"

namespace kelsa::ludo {

/// Sets the game's base constants and returns its entry object, not yet initialised.
[[nodiscard]] std::unique_ptr<Entry> loadEntryModule(Context& context);

}  // namespace kelsa::ludo
