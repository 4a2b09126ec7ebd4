#pragma once

#include <memory>

#include "engine/scene/node.h"
#include "framework/context.h"

namespace kelsa::dorviknode {

/// The root of the node classes: one engine node. It is in the scene until its owner drops it, and must go
/// before the context does. A parent does not own its children.
class VirtualNode {
 public:
  explicit VirtualNode(Context& context) : VirtualNode(context, std::make_shared<engine::Node>()) {}
  virtual ~VirtualNode() = default;
  VirtualNode(const VirtualNode&) = delete;
  VirtualNode& operator=(const VirtualNode&) = delete;

  template <class T>
  T& AttachComponent(std::unique_ptr<T> component) {
    return node->AttachComponent(std::move(component));
  }
  void AttachNode(VirtualNode& child) { node->AttachNode(*child.node); }
  void DetachNode(VirtualNode& child) { node->DetachNode(*child.node); }

  /// Shared, because some wrappers stand for another one's node.
  std::shared_ptr<engine::Node> node;

 protected:
  VirtualNode(Context& context, std::shared_ptr<engine::Node> node)
      : node(std::move(node)), context_(context) {}

  Context& context_;
};

}  // namespace kelsa::dorviknode
