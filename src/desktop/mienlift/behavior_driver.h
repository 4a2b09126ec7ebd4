#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behavior/nodes/posture_estimator.h"
#include "behavior/runtime/node_table.h"
#include "behavior/runtime/runtime.h"
#include "models/particles/update_service.h"

namespace kelsa {
class basedetect;
}

namespace kelsa::desktop {

/// Loads an effect's behaviour trees, lights their models and ticks them. Each tree has its own persons and
/// its own blackboard.
class BehaviorDriver {
 public:
  /// The arguments outlive it. What the trees' log nodes write goes to `tree_log`, or else to the information
  /// log.
  BehaviorDriver(Context& context, basedetect& detector, PostureEstimator& postures,
                 arbor::Runtime::LogLine tree_log = {});
  ~BehaviorDriver();

  /// Adds a tree and all that it loads, for `camera` to draw; the camera outlives it. It needs the entry
  /// object. Throws std::runtime_error with the path and what is wrong, and then adds nothing.
  void load(const std::string& path, const dorviknode::CameraNode& camera);

  /// Once a frame, after the detector: caches the volume, ticks the trees and runs the particle cycle.
  void update(double seconds);

  /// Rewinds the trees. What they have done to their models, particles and stages stays.
  void reset();

  /// Drops the trees and their content.
  void release();

 private:
  struct Script;
  struct Lighting;

  Context& context_;
  arbor::Runtime runtime_;
  arbor::NodeTable names_;
  dorviknode::ParticleUpdateService particles_;
  std::unique_ptr<Lighting> lighting_;
  std::vector<std::unique_ptr<Script>> scripts_;
};

}  // namespace kelsa::desktop
