#pragma once

#include <cstddef>

namespace kelsa::test {

/// How often this thread has called operator new. Linking this replaces the global operator new of the whole
/// test program, so that a test can show a warm path allocates nothing.
[[nodiscard]] std::size_t allocationsSoFar();

}  // namespace kelsa::test
