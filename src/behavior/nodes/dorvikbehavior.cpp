#include "behavior/nodes/dorvikbehavior.h"

#include "behavior/nodes/conditions.h"
#include "behavior/nodes/flow_nodes.h"
#include "behavior/nodes/model_actions.h"
#include "behavior/nodes/particle_actions.h"
#include "behavior/nodes/resource_scopes.h"
#include "behavior/nodes/sound_actions.h"
#include "behavior/nodes/target_scope.h"

namespace kelsa {

arbor::NodeTable dorvikbehavior(Context& context, basedetect& videodecet, PostureEstimator& transposture) {
  using arbor::Class;
  return {
      Class<ModelSetHide>("ModelSetHide"),
      Class<ModelPlay>("ModelPlay"),
      Class<ModelReset>("ModelReset"),
      Class<ModelSetShow>("ModelSetShow"),
      Class<ModelStop>("ModelStop"),
      Class<ModelUpdate>("ModelUpdate"),
      Class<SoundPlay>("SoundPlay"),
      Class<SoundStop>("SoundStop"),
      Class<SoundUpdate>("SoundUpdate"),
      Class<ParticlePositionManipulate>("ParticlePositionManipulate"),
      Class<ParticleUpdate>("ParticleUpdate"),
      Class<ParticleHide>("ParticleHide"),
      Class<ParticleShow>("ParticleShow"),
      Class<ParticleParamMusic>("ParticleParamMusic", context),
      Class<ParticleParamReset>("ParticleParamReset"),
      Class<TimeRecover>("TimeRecover"),
      Class<TimeSlowdown>("TimeSlowdown"),
      Class<TargetSetStage>("TargetSetStage"),
      Class<SystemLoger>("SystemLoger"),
      Class<TargetAction>("TargetAction", context, videodecet),
      Class<TargetFace>("TargetFace"),
      Class<TargetStageCheck>("TargetStageCheck"),
      Class<isRunning>("isRunning"),
      Class<SoundScope>("SoundScope"),
      Class<ModelScope>("ModelScope"),
      Class<TargetScope>("TargetScope", videodecet, transposture),
      Class<ParticleScope>("ParticleScope"),
      Class<VolumeAction>("VolumeAction", context),
      Class<VolumeActionCached>("VolumeActionCached", context),
      Class<ParticleReset>("ParticleReset"),
      Class<DisablePhysics>("DisablePhysics"),
      Class<EnablePhysics>("EnablePhysics"),
  };
}

}  // namespace kelsa
