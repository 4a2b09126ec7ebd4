#pragma once

#include "engine/physics/rigid_body_component.h"
#include "engine/physics/spring_joint_component.h"
#include "engine/scene/transform_component.h"
#include "framework/nodes/virtual_node.h"

namespace kelsa::dorviknode {

/// A node with a position, a rotation and a scale.
class TransNode : public VirtualNode {
 public:
  explicit TransNode(Context& context);

  /// A view of an engine node that has a transform already, such as a joint.
  TransNode(Context& context, std::shared_ptr<engine::Node> existing);

  void SetLocalPosition(float x, float y, float z) { SetLocalPosition(Vec3(x, y, z)); }
  void SetLocalPosition(Vec3 v) { trans->SetLocalPosition(position = v); }
  void SetLocalScale(float x, float y, float z) { SetLocalScale(Vec3(x, y, z)); }
  void SetLocalScale(Vec3 v) { trans->SetLocalScale(scale = v); }
  void SetLocalRotation(Quat r) { trans->SetLocalRotation(r); }
  void SetWorldPosition(Vec3 v);

  /// What was last set through this wrapper, not what physics or an animation has made of it.
  [[nodiscard]] const Vec3& GetLocalPosition() const { return position; }
  [[nodiscard]] Vec3 GetLocalScale() const { return trans->GetLocalScale(); }
  [[nodiscard]] Quat GetLocalRotation() const { return trans->GetLocalRotation(); }
  [[nodiscard]] Mat4 GetWorldTransform() const { return trans->GetWorldTransform(); }
  [[nodiscard]] Vec3 GetWorldScale() const { return trans->GetWorldScale(); }
  [[nodiscard]] Vec3 GetWorldPosition() const { return trans->GetWorldPosition(); }
  [[nodiscard]] Quat GetWorldRotation() const { return trans->GetWorldRotation(); }

  /// Gives the node its body; later calls do nothing.
  void RigidBodyComponent(engine::CollisionShape shape, float mass);
  /// Ties the body to another node; later calls do nothing. Throws std::logic_error without a body.
  void SpringJointComponent(VirtualNode& other, Vec3 anchor = {});

  engine::TransformComponent* trans;
  engine::RigidBodyComponent* rigid = nullptr;
  engine::SpringJointComponent* spring = nullptr;
  Vec3& position = own_position_;  ///< As last set through this wrapper; zero at first.
  Vec3& scale = own_scale_;        ///< Likewise.

 protected:
  /// Selects the constructor of a view that shares the owner's node and cached values; the owner outlives it.
  struct ViewOf {
    TransNode& owner;
  };
  explicit TransNode(ViewOf view);

 private:
  Vec3 own_position_{0.0F};
  Vec3 own_scale_{0.0F};
};

}  // namespace kelsa::dorviknode
