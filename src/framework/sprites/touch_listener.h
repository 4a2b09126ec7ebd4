#pragma once

#include <optional>

#include "engine/core/math.h"

// Points are pixels from the screen centre, y up.

namespace kelsa {

/// Where something can be touched.
class TouchArea {
 public:
  virtual ~TouchArea() = default;

  [[nodiscard]] virtual bool isInBound(Vec2 pt) const = 0;
};

/// What BaseTouchEvent asks of those who listen.
class TouchListener {
 public:
  virtual ~TouchListener() = default;

  [[nodiscard]] virtual bool isTouch(Vec2 pixel_pt) const = 0;
  /// Only layers above 0 receive anything. Unlike with draw layers, a bigger one lies on top.
  [[nodiscard]] virtual int getLayer() const = 0;
  virtual void touchPressCallBack() = 0;
  virtual void touchMoveCallBack(Vec2 pixel_pt) = 0;
  /// The point is where the press began; a release has none.
  virtual void setPressStat(bool state, std::optional<Vec2> pixel_pt) = 0;
  [[nodiscard]] virtual bool getPressStat() const = 0;
};

}  // namespace kelsa
