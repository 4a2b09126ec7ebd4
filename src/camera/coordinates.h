#pragma once

#include "engine/core/math.h"

namespace kelsa {

/// Pixels of a w x h camera frame: origin at the top-left corner, x to the right, y down.
struct PixelSpace {};
/// Relative coordinates: x from -1 at the left edge to 1 at the right, y from -1 at the bottom to 1 at the
/// top.
struct RelativeSpace {};

/// A place in a camera frame, in one of the two spaces. Points of different spaces do not mix: toRelative and
/// toPixels convert them with the frame's size. The difference of two points is a plain vector, which moves a
/// point of the same space.
template <class Space>
struct FramePoint {
  double x = 0;
  double y = 0;

  constexpr FramePoint() = default;
  constexpr FramePoint(double px, double py) : x(px), y(py) {}
  /// Of a vector that is already in this space.
  constexpr explicit FramePoint(glm::dvec2 v) : x(v.x), y(v.y) {}

  [[nodiscard]] constexpr glm::dvec2 vec() const { return {x, y}; }

  FramePoint& operator+=(glm::dvec2 offset) { return *this = FramePoint(vec() + offset); }
  FramePoint& operator-=(glm::dvec2 offset) { return *this = FramePoint(vec() - offset); }
  friend FramePoint operator+(FramePoint point, glm::dvec2 offset) { return point += offset; }
  friend FramePoint operator-(FramePoint point, glm::dvec2 offset) { return point -= offset; }
  friend glm::dvec2 operator-(FramePoint a, FramePoint b) { return a.vec() - b.vec(); }

  bool operator==(const FramePoint&) const = default;
};

using PixelPoint = FramePoint<PixelSpace>;
using RelativePoint = FramePoint<RelativeSpace>;

/// A rectangle by its edges. Made relative, a pixel rectangle keeps its order, so there `top` is the larger
/// of the two heights.
template <class Space>
struct FrameRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  [[nodiscard]] FramePoint<Space> center() const { return {(left + right) / 2, (top + bottom) / 2}; }

  bool operator==(const FrameRect&) const = default;
};

using PixelRect = FrameRect<PixelSpace>;
using RelativeRect = FrameRect<RelativeSpace>;

[[nodiscard]] inline RelativePoint toRelative(PixelPoint pixel, IVec2 size) {
  return {pixel.x * 2 / size.x - 1, 1 - pixel.y * 2 / size.y};
}

/// Converts the corners (left, top) and (right, bottom).
[[nodiscard]] inline RelativeRect toRelative(const PixelRect& pixels, IVec2 size) {
  const RelativePoint first = toRelative(PixelPoint(pixels.left, pixels.top), size);
  const RelativePoint second = toRelative(PixelPoint(pixels.right, pixels.bottom), size);
  return {first.x, first.y, second.x, second.y};
}

[[nodiscard]] inline PixelPoint toPixels(RelativePoint relative, IVec2 size) {
  return {(relative.x + 1) * size.x / 2, (1 - relative.y) * size.y / 2};
}

}  // namespace kelsa
