#pragma once

#include <stdexcept>

#include "framework/entry.h"

namespace kelsa {

/// The entry object, through which workers answer. Throws std::logic_error when there is none.
[[nodiscard]] inline Entry& entryOf(const Context& context) {
  if (!context.g_callbackhandle) throw std::logic_error("workers need an entry object to answer to");
  return *context.g_callbackhandle;
}

}  // namespace kelsa
