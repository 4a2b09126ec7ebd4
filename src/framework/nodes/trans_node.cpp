/*
 * Binds a wrapper to the transform of its engine node and adds physics to that node, a body first
 * and then the spring that needs it. The references position and scale normally bind to the
 * object's own vectors; a view binds them to its owner's, so a write through either is seen by
 * both.
 */
#include "framework/nodes/trans_node.h"

#include <stdexcept>

namespace kelsa::dorviknode {

TransNode::TransNode(Context& context)
    : VirtualNode(context), trans(&node->add<engine::TransformComponent>()) {}

TransNode::TransNode(Context& context, std::shared_ptr<engine::Node> existing)
    : VirtualNode(context, std::move(existing)), trans(node->transform()) {}

TransNode::TransNode(ViewOf view)
    : VirtualNode(view.owner.context_, view.owner.node),
      trans(view.owner.trans),
      position(view.owner.position),
      scale(view.owner.scale) {}

void TransNode::SetWorldPosition(Vec3 v) {
  trans->SetWorldPosition(v);
  // The cache holds local coordinates, so it is read back: under an unrotated, unscaled parent at
  // x = 10, a world x of 12 is cached as 2.
  position = trans->GetLocalPosition();
}

void TransNode::RigidBodyComponent(engine::CollisionShape shape, float mass) {
  if (rigid) return;
  auto body = std::make_unique<engine::RigidBodyComponent>(context_.engine);
  body->Initialize(std::move(shape), mass);
  rigid = &AttachComponent(std::move(body));
}

void TransNode::SpringJointComponent(VirtualNode& other, Vec3 anchor) {
  if (!rigid) throw std::logic_error("sprint need rigid component");
  if (spring) return;
  auto& joint = node->add<engine::SpringJointComponent>(context_.engine);
  joint.ConnectBody(*other.node, anchor);
  spring = &joint;
}

}  // namespace kelsa::dorviknode
