#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

class Engine;
class Node;
class TransformComponent;

/// A part of a node. It acts on the scene from when it is attached until it is destroyed with its node.
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  /// Null until attached.
  [[nodiscard]] Node* node() const { return node_; }

  /// The node's; the identity until attached.
  [[nodiscard]] Mat4 worldTransform() const;

 protected:
  Component() = default;
  virtual void onAttach() {}

 private:
  friend class Node;
  Node* node_ = nullptr;
};

/// A place in the scene. It owns its components but not its children: a node is in the scene for as long as
/// its owner keeps it, with or without a parent, and it must go before its engine does.
class Node {
 public:
  Node() = default;
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  template <class T>
  T& AttachComponent(std::unique_ptr<T> component) {
    T& attached = *component;
    attach(std::move(component));
    return attached;
  }

  /// Makes a component and attaches it.
  template <class T, class... Arguments>
  T& add(Arguments&&... arguments) {
    return AttachComponent(std::make_unique<T>(std::forward<Arguments>(arguments)...));
  }

  /// The first component of a class, or null.
  template <class T>
  [[nodiscard]] T* find() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  /// Takes the child from its old parent. Throws std::logic_error when that would close a loop.
  void AttachNode(Node& child);
  /// Does nothing for another node's child.
  void DetachNode(Node& child);

  [[nodiscard]] Node* parent() const { return parent_; }
  /// A node without a transform sits where its parent does.
  [[nodiscard]] TransformComponent* transform() const { return transform_; }
  [[nodiscard]] Mat4 worldTransform() const;

 private:
  void attach(std::unique_ptr<Component> component);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  TransformComponent* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kelsa::engine
