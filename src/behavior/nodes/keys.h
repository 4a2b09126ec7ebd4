#pragma once

#include "behavior/nodes/posture_estimator.h"
#include "behavior/nodes/targets.h"
#include "behavior/runtime/blackboard.h"
#include "camera/detect/actioninfo.h"

/// The global blackboard keys through which effect nodes reach what they act on.
namespace kelsa::keys {

// Set by the driver. The time nodes shorten the step, in seconds, for the rest of the tick.
inline constexpr arbor::Key<const dorviknode::CameraNode*> maincamera{"maincamera"};
inline constexpr arbor::Key<double> timespan{"timespan"};

// Set by a scope while its child runs.
inline constexpr arbor::Key<PersonTargetBase*> targetscope{"targetscope"};
inline constexpr arbor::Key<const faceinfo*> facescope{"facescope"};
inline constexpr arbor::Key<const Actions*> actionscope{"actionscope"};
inline constexpr arbor::Key<dorviknode::ModelNode*> modelscope{"modelscope"};
inline constexpr arbor::Key<PhysicsSwitch*> physicsscope{"physicsscope"};
inline constexpr arbor::Key<const ParticleList*> particlescope{"particlescope"};
inline constexpr arbor::Key<soundplayer*> soundscope{"soundscope"};

// These last from frame to frame.
inline constexpr arbor::Key<double> timemultiper{"timemultiper"};
inline constexpr arbor::Key<actioninfo> activetarget{"activetarget"};

}  // namespace kelsa::keys
