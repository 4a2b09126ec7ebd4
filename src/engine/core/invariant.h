#pragma once

#include <stdexcept>

namespace kelsa {

/// Checks what the code that follows relies on. A broken invariant is our fault, not the input's: it throws a
/// std::logic_error with the sentence that states it, which the frame's guard logs.
inline void invariant(bool holds, const char* sentence) {
  if (!holds) throw std::logic_error(sentence);
}

}  // namespace kelsa
