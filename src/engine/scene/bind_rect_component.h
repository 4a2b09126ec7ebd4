#pragma once

#include "engine/scene/node.h"

namespace kelsa::engine {

/// A touch rectangle that moves and scales with its node.
class BindRectComponent : public Component {
 public:
  explicit BindRectComponent(Rect rect) : rect_(rect) {}

  /// Whether a point of the world's x-y plane is inside; the edges are not.
  [[nodiscard]] const Rect& rect() const { return rect_; }
  void setRect(Rect rect) { rect_ = rect; }

  [[nodiscard]] bool Intersect(Vec2 point) const {
    const Mat4 world = worldTransform();
    const glm::mat2 axes(world);
    return glm::determinant(axes) != 0.0F && rect_.contains(glm::inverse(axes) * (point - Vec2(world[3])));
  }

 private:
  Rect rect_;
};

}  // namespace kelsa::engine
