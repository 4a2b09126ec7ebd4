#pragma once

#include "behavior/runtime/node_table.h"

namespace kelsa {

class basedetect;
class Context;
class PostureEstimator;

/// The thirty-two effect nodes, as the names table of BehaviorTree::load. The arguments outlive the table and
/// its nodes. The tree's target must be a BehaviorTargetBase. See docs/behavior.md.
[[nodiscard]] arbor::NodeTable dorvikbehavior(Context& context, basedetect& videodecet,
                                              PostureEstimator& transposture);

}  // namespace kelsa
