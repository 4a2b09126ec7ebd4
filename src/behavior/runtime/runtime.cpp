#include "behavior/runtime/runtime.h"

#include <ostream>

namespace kelsa::arbor {

void Runtime::warn(std::string_view text) const {
  if (warn_) return warn_(text);
  console << "warning: " << text << '\n';
}

}  // namespace kelsa::arbor
