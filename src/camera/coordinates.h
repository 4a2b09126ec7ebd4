#pragma once

#include "engine/core/math.h"

namespace kelsa {

/// A place in a camera frame: either in pixels from the top-left corner, or relative, from -1 to 1 with y up.
using FramePoint = glm::dvec2;

/// In relative coordinates `top` is the larger of the two heights.
struct FrameRect {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  [[nodiscard]] FramePoint center() const { return {(left + right) / 2, (top + bottom) / 2}; }

  bool operator==(const FrameRect&) const = default;
};

[[nodiscard]] inline FramePoint toRelative(FramePoint pixel, IVec2 size) {
  return {pixel.x * 2 / size.x - 1, 1 - pixel.y * 2 / size.y};
}

[[nodiscard]] inline FrameRect toRelative(const FrameRect& pixels, IVec2 size) {
  const FramePoint first = toRelative(FramePoint(pixels.left, pixels.top), size);
  const FramePoint second = toRelative(FramePoint(pixels.right, pixels.bottom), size);
  return {first.x, first.y, second.x, second.y};
}

[[nodiscard]] inline FramePoint toPixels(FramePoint relative, IVec2 size) {
  return {(relative.x + 1) * size.x / 2, (1 - relative.y) * size.y / 2};
}

}  // namespace kelsa
