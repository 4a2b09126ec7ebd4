#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

/// Points in ascending order of their `offset`, counted from 0. An index without a point changes nothing.
template <class Point>
class Keyframes {
 public:
  /// Goes after the points with the same offset, so two of them make a step.
  void add(const Point& point) { points_.insert(firstAfter(point.offset), point); }

  void remove(int index) {
    if (has(index)) points_.erase(points_.begin() + index);
  }

  /// The point may get another index.
  void move(int index, float offset) {
    if (!has(index)) return;
    Point point = points_[index];
    point.offset = offset;
    remove(index);
    add(point);
  }

  [[nodiscard]] int count() const { return static_cast<int>(points_.size()); }

  /// Null without such a point. Its offset is changed with `move` only.
  [[nodiscard]] Point* at(int index) { return has(index) ? &points_[index] : nullptr; }

  /// The last point at or before the offset; the first point when all lie after it.
  [[nodiscard]] std::optional<int> indexAt(float offset) const {
    if (points_.empty()) return std::nullopt;
    return std::max(0, static_cast<int>(firstAfter(offset) - points_.begin()) - 1);
  }

 protected:
  /// The first or last point's value outside the points, else `between(from, to, 0 to 1)`.
  template <class Value, class Between>
  [[nodiscard]] Value sample(float offset, Value when_empty, const Between& between) const {
    if (points_.empty()) return when_empty;
    const auto to = firstAfter(offset);
    if (to == points_.begin()) return to->value;
    const Point& from = to[-1];
    if (to == points_.end()) return from.value;
    return between(from, *to, (offset - from.offset) / (to->offset - from.offset));
  }

 private:
  [[nodiscard]] bool has(int index) const { return index >= 0 && index < count(); }
  [[nodiscard]] auto firstAfter(float offset) const {
    return std::ranges::upper_bound(points_, offset, {}, &Point::offset);
  }

  std::vector<Point> points_;
};

enum class TangentMode {
  Linear,  ///< Aims at the neighbouring point.
  Free,    ///< Has the slope given.
};

struct Tangent {
  TangentMode mode = TangentMode::Linear;
  float slope = 0;
};

struct CurvePoint {
  float offset = 0;
  float value = 0;
  Tangent left;
  Tangent right;
};

/// A cubic Hermite curve; 1 everywhere while it has no point.
class Curve : public Keyframes<CurvePoint> {
 public:
  [[nodiscard]] float Interpolate(float offset) const;
};

struct ColorPoint {
  float offset = 0;
  Vec3 value{1.0F};
};

/// Colours joined by straight blends; white while it has no point.
class Gradient : public Keyframes<ColorPoint> {
 public:
  [[nodiscard]] Vec3 Interpolate(float offset) const;
};

}  // namespace kelsa::engine
