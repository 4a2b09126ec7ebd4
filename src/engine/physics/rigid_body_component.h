#pragma once

#include "engine/physics/collision_shape.h"
#include "engine/scene/node.h"

class btCollisionShape;
class btRigidBody;

namespace kelsa::engine {

class PhysicsWorld;

/// A body at a node that has a transform. It is either simulated or follows its node.
///
/// A simulated body moves its node through the world, whatever the node's parents do; setting the node's own
/// position or rotation puts the body there, at rest. A following body pushes the others and nothing moves
/// it.
class RigidBodyComponent : public Component {
 public:
  explicit RigidBodyComponent(Engine& engine);
  ~RigidBodyComponent() override;

  /// `mass` is kilograms. Without mass, as before this call, the body always follows its node.
  void Initialize(CollisionShape shape, float mass);

  /// On at first. The body starts from its node's place, at rest; the node stays where the body left it.
  void setSimulated(bool simulated);
  [[nodiscard]] bool isSimulated() const { return simulated_ && mass_ > 0; }

  [[nodiscard]] const CollisionShape& shape() const { return shape_; }
  [[nodiscard]] float mass() const { return mass_; }

  float gravity_scale = 1.0F;  ///< How much of the world's gravity pulls this body.
  float restitution = 0.6F;    ///< A bounce keeps the product of both bodies' shares of the speed.

 private:
  friend class PhysicsWorld;
  friend class SpringJointComponent;

  struct Pose {
    Vec3 position{};
    Quat rotation = kNoRotation;

    bool operator==(const Pose&) const = default;
  };

  void onAttach() override;

  // The world's three steps in a frame.
  void readNode();
  void approachNode(float share);
  void writeNode();

  void rebuild(Vec3 scale);
  void placeAtNode();
  [[nodiscard]] Pose localPose() const;

  PhysicsWorld& world_;
  CollisionShape shape_;
  float mass_ = 0;
  bool simulated_ = true;
  bool stale_ = true;  ///< The shape, the mass or the mode has changed since the last frame.
  Vec3 scale_{1.0F};
  Pose target_;   ///< The node's place in the world when the frame began.
  Pose written_;  ///< The node's local pose as the simulation left it.
  std::unique_ptr<btCollisionShape> bullet_shape_;
  std::unique_ptr<btRigidBody> body_;
};

}  // namespace kelsa::engine
