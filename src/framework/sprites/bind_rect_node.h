#pragma once

#include "engine/scene/bind_rect_component.h"
#include "framework/nodes/virtual_node.h"
#include "framework/sprites/touch_listener.h"

namespace kelsa {

/// A touch rectangle in a node's frame, centred on `offset`. It belongs to the node, and goes with it.
class BindRectNode : public TouchArea {
 public:
  BindRectNode(dorviknode::VirtualNode& rootnode, Vec2 size, Vec2 offset = {})
      : bindbox_(std::shared_ptr<const engine::BindRectComponent>(
            rootnode.node, &rootnode.node->add<engine::BindRectComponent>(
                               Rect{offset - size * 0.5F, offset + size * 0.5F}))) {}

  [[nodiscard]] bool isInBound(Vec2 pt) const override {
    const auto bindbox = bindbox_.lock();
    return bindbox && bindbox->Intersect(pt);
  }

 private:
  std::weak_ptr<const engine::BindRectComponent> bindbox_;
};

}  // namespace kelsa
