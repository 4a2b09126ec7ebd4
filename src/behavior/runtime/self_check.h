#pragma once

#include <iosfwd>
#include <memory>

#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa::arbor {

struct SelfCheck {
  std::unique_ptr<Runtime> runtime;
  BehaviorTree tree;
  Blackboard blackboard;
};

/// Prints the fields of a tree, a tick record, the bases and most standard nodes to `out`, then loads a small
/// description and ticks it once. `out` must outlive the result.
SelfCheck runSelfCheck(std::ostream& out);

}  // namespace kelsa::arbor
