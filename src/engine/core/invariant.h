#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelsa {

/// Checks what the code that follows relies on. A broken invariant is our fault, not the input's: it throws a
/// std::logic_error with the place of the check and the sentence that states it, which the frame's guard
/// logs: "src/ludo/match/controller_turn.cpp:108: Two seats at least are still playing, so there is a next
/// one."
inline void invariant(bool holds, const char* sentence,
                      const std::source_location where = std::source_location::current()) {
  if (holds) return;
  std::string_view file = where.file_name();
  // From the top of the checkout, wherever that is.
  if (const std::size_t sources = file.rfind("/src/"); sources != file.npos) file.remove_prefix(sources + 1);
  throw std::logic_error(std::string(file) + ":" + std::to_string(where.line()) + ": " + sentence);
}

}  // namespace kelsa
