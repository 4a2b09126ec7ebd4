/*
 * Stores position, scale and rotation relative to the parent and derives the world values from
 * them and the parent on each call, so there is no cached matrix here to refresh.
 */
#pragma once

#include "engine/scene/node.h"

namespace kelsa::engine {

/// Scales, then turns, then moves its node within the parent.
class TransformComponent : public Component {
 public:
  void SetLocalPosition(Vec3 position) { position_ = position; }
  void SetLocalScale(Vec3 scale) { scale_ = scale; }
  // Normalized on the way in, so a caller may pass a quaternion of any nonzero length without
  // scaling the rotation.
  void SetLocalRotation(Quat rotation) { rotation_ = glm::normalize(rotation); }

  [[nodiscard]] Vec3 GetLocalPosition() const { return position_; }
  [[nodiscard]] Vec3 GetLocalScale() const { return scale_; }
  [[nodiscard]] Quat GetLocalRotation() const { return rotation_; }
  [[nodiscard]] Mat4 localTransform() const;

  [[nodiscard]] Mat4 GetWorldTransform() const { return parentTransform() * localTransform(); }
  [[nodiscard]] Vec3 GetWorldPosition() const { return GetWorldTransform()[3]; }
  [[nodiscard]] Vec3 GetWorldScale() const;
  [[nodiscard]] Quat GetWorldRotation() const { return parentRotation() * rotation_; }

  /// Does nothing under a parent that is scaled to nothing.
  void SetWorldPosition(Vec3 position);
  // With parent rotation P and wanted rotation W, this stores conjugate(P) * W. For a unit P the
  // conjugate is the inverse, so GetWorldRotation gives P * conjugate(P) * W = W.
  void SetWorldRotation(Quat rotation) { SetLocalRotation(glm::conjugate(parentRotation()) * rotation); }

 private:
  [[nodiscard]] const Node* parent() const { return node() ? node()->parent() : nullptr; }
  [[nodiscard]] Mat4 parentTransform() const;
  [[nodiscard]] Quat parentRotation() const;

  Vec3 position_{0.0F};
  Vec3 scale_{1.0F};
  Quat rotation_ = kNoRotation;
};

}  // namespace kelsa::engine
