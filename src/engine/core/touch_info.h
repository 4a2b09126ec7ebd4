#pragma once

#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

enum class TouchType { TT_PRESS = 0, TT_MOVE = 1, TT_RELEASE = 2 };

struct TouchPoint {
  TouchType type = TouchType::TT_PRESS;
  Vec2 position{};  ///< -1 to 1 on each axis from the screen centre, y up

  /// From a host's screen point: pixels from the top-left corner, y down.
  static TouchPoint fromScreen(TouchType type, Vec2 pixel, IVec2 resolution) {
    const Vec2 unit = pixel / Vec2(resolution);
    return {type, {unit.x * 2 - 1, 1 - unit.y * 2}};
  }
};

/// The touches of one frame in the order they happened. Points count from 1.
struct TouchInfo {
  std::vector<TouchPoint> points;

  [[nodiscard]] int GetPointCount() const { return static_cast<int>(points.size()); }
  [[nodiscard]] TouchType GetTouchType(int i) const { return points.at(i - 1).type; }
  [[nodiscard]] Vec2 GetTouchPoint(int i) const { return points.at(i - 1).position; }

  /// Point i in pixels from the screen centre, y up.
  [[nodiscard]] Vec2 pixelPoint(int i, IVec2 resolution) const {
    return GetTouchPoint(i) * Vec2(resolution) * 0.5F;
  }
};

}  // namespace kelsa::engine
