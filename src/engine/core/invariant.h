#pragma once

#include <stdexcept>
#include <string>

namespace kelsa {

/// Checks what the code that follows relies on. A broken invariant is our fault, not the input's: it throws a
/// std::logic_error with the place of the check and the sentence that states it, which the frame's guard
/// logs: "src/ludo/match/controller_turn.cpp:108: Two seats at least are still playing, so there is a next
/// one." The place is the caller's; std::source_location would do, but the fuzzers' clang lacks it with this
/// standard library.
inline void invariant(bool holds, const char* sentence, const char* file = __builtin_FILE(),
                      int line = __builtin_LINE()) {
  if (!holds) throw std::logic_error(std::string(file) + ":" + std::to_string(line) + ": " + sentence);
}

}  // namespace kelsa
