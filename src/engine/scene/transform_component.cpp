/*
 * Builds a local matrix from position, rotation and scale, and gets world values by walking up the
 * parents.
 */
#include "engine/scene/transform_component.h"

namespace kelsa::engine {

Mat4 TransformComponent::localTransform() const {
  Mat4 local = glm::mat4_cast(rotation_);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= scale_[axis];
  local[3] = Vec4(position_, 1.0F);
  return local;
}

Vec3 TransformComponent::GetWorldScale() const {
  Vec3 scale = scale_;
  for (const Node* above = parent(); above; above = above->parent()) {
    // Multiplies axis by axis and leaves the rotations between the nodes out of account.
    if (above->transform()) scale *= above->transform()->scale_;
  }
  return scale;
}

void TransformComponent::SetWorldPosition(Vec3 position) {
  const Mat4 above = parentTransform();
  // A parent scaled to zero has no inverse, so the position then stays as it was. Under an
  // unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
  if (glm::determinant(above) != 0.0F) position_ = glm::inverse(above) * Vec4(position, 1.0F);
}

Mat4 TransformComponent::parentTransform() const {
  return parent() ? parent()->worldTransform() : Mat4(1.0F);
}

Quat TransformComponent::parentRotation() const {
  Quat rotation = kNoRotation;
  for (const Node* above = parent(); above; above = above->parent()) {
    // Outer rotations go on the left, so the nearest parent's acts first.
    if (above->transform()) rotation = above->transform()->rotation_ * rotation;
  }
  return rotation;
}

}  // namespace kelsa::engine
