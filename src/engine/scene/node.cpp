/*
 * Links nodes into a tree and computes world transforms by walking the parent pointers upwards,
 * with nothing cached. A link is held on both sides, in parent and child, so a change must update
 * both.
 */
#include "engine/scene/node.h"

#include <stdexcept>

#include "engine/scene/transform_component.h"

namespace kelsa::engine {

Mat4 Component::worldTransform() const {
  return node_ ? node_->worldTransform() : Mat4(1.0F);
}

Node::~Node() {
  // Newest first, since a component may use those attached before it.
  while (!components_.empty()) components_.pop_back();
  if (parent_) parent_->DetachNode(*this);
  for (Node* child : children_) child->parent_ = nullptr;
}

void Node::attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  if (!transform_) transform_ = dynamic_cast<TransformComponent*>(component.get());
  // onAttach comes last, so the component can already reach its node and be found on it.
  components_.emplace_back(std::move(component))->onAttach();
}

void Node::AttachNode(Node& child) {
  // Starts at this node itself, so attaching a node to itself throws too, before any link has
  // changed.
  for (const Node* above = this; above; above = above->parent_) {
    if (above == &child) throw std::logic_error("a node cannot be attached under itself");
  }
  if (child.parent_) child.parent_->DetachNode(child);
  child.parent_ = this;
  children_.push_back(&child);
}

void Node::DetachNode(Node& child) {
  if (std::erase(children_, &child) > 0) child.parent_ = nullptr;
}

Mat4 Node::worldTransform() const {
  Mat4 world = transform_ ? transform_->localTransform() : Mat4(1.0F);
  for (const Node* above = parent_; above; above = above->parent_) {
    if (above->transform_) world = above->transform_->localTransform() * world;
  }
  return world;
}

}  // namespace kelsa::engine
