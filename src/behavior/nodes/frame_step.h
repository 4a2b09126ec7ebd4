#pragma once

#include "behavior/nodes/keys.h"
#include "behavior/runtime/behavior_tree.h"

namespace kelsa {

/// Sets "timespan" before a frame's tick of `tree`. A pass that a tick's budget has cut goes on with the step
/// of the frame it began in, as its time nodes have left it, so that its nodes see the steps of an uncut
/// pass.
inline void setFrameStep(const arbor::BehaviorTree& tree, arbor::Blackboard& blackboard, double seconds) {
  if (!tree.wasCut()) blackboard.set(keys::timespan, seconds);
}

}  // namespace kelsa
