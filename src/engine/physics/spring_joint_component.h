#pragma once

#include <memory>

#include "engine/scene/node.h"

class btGeneric6DofSpring2Constraint;

namespace kelsa::engine {

class PhysicsWorld;
class RigidBodyComponent;

/// Pulls its node's body back to where it was, relative to another node, in the first frame after they were
/// connected. The body turns freely about the anchor. The spring lets go when either node does.
class SpringJointComponent : public Component {
 public:
  explicit SpringJointComponent(Engine& engine);
  ~SpringJointComponent() override;

  /// `anchor` is a point in this node's frame. If `other` has no body, it gets one without shape or mass.
  /// Throws std::logic_error unless this component's node has a body and `other` is another with a transform.
  void ConnectBody(Node& other, Vec3 anchor = {});

  float frequency = 2.0F;  ///< Swings a second.
  float damping = 0.3F;    ///< 0 swings on; 1 comes to rest without swinging.

 private:
  friend class PhysicsWorld;
  friend class RigidBodyComponent;

  void prepare();
  void tie();
  void forget(const RigidBodyComponent& body);
  void disconnect();

  Engine& engine_;
  PhysicsWorld& world_;
  RigidBodyComponent* own_ = nullptr;
  RigidBodyComponent* other_ = nullptr;
  Vec3 anchor_{};
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint_;
};

}  // namespace kelsa::engine
