#pragma once

#include <span>

#include "behavior/runtime/description.h"

namespace kelsa::arbor {

/// The walks recurse, so the levels of a tree are bounded by the stack.
inline constexpr std::size_t kMaxDepth = 1000;
/// A node is visited once for each way to it and each pass of the nodes above it, so a few dozen nodes could
/// keep a walk busy for years.
inline constexpr std::size_t kMaxVisits = 1'000'000;

/// Makes sure that a walk from any of the nodes ends. Throws a LoadError that names a node which lies on a
/// cycle, or from which a walk would exceed one of the bounds above.
void checkLinks(std::span<const NodeDescription> nodes);

}  // namespace kelsa::arbor
