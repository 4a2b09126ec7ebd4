#include "framework/nodes/trans_node.h"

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
  position = trans->GetLocalPosition();
}

}  // namespace kelsa::dorviknode
