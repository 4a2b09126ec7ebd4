#pragma once

#include "engine/scene/engine.h"

class btDynamicsWorld;

namespace kelsa::engine {

struct BulletWorld;
class RigidBodyComponent;
class SpringJointComponent;

/// All bodies and springs of an engine. It advances by the engine's timer once a frame, after the updates
/// that move nodes. World units are metres.
class PhysicsWorld : public Subsystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 gravity{0.0F, -9.8F, 0.0F};

 private:
  friend class RigidBodyComponent;
  friend class SpringJointComponent;

  [[nodiscard]] btDynamicsWorld& dynamics();
  void advance(double seconds);

  std::unique_ptr<BulletWorld> bullet_;
  std::vector<RigidBodyComponent*> bodies_;
  std::vector<SpringJointComponent*> springs_;
  double time_;
  Registration update_;
};

}  // namespace kelsa::engine
