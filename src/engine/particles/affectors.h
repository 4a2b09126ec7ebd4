#pragma once

#include <deque>
#include <map>

#include "engine/particles/shapes.h"

namespace kelsa::engine {

/// What a value affector drives, by its code. docs/particles.md gives the units and the defaults.
enum class Quantity {
  Count = 1,
  Rate = 2,
  Period = 3,
  Lifetime = 4,
  Speed = 5,
  Velocity = 6,
  Acceleration = 7,
  Size = 8,
  Color = 9,
  Angle = 10,
  Spin = 11,
  Offset = 25,
};

template <class Value>
struct Range {
  Value min{};
  Value max{};

  bool operator==(const Range&) const = default;
};

/// Gives one quantity a range to be picked from. Without bounds, or with a `data_type` outside 0 to 3, it
/// changes nothing.
struct ValueAffector {
  Quantity quantity{};
  int data_type = 0;  ///< The number of components, minus one.
  std::optional<Range<Vec4>> bounds;
};

/// Plays the tiles of the texture as frames, counted from 0 and row by row from the top left.
struct AnimationAffector {
  Vec2 tiles{1.0F};
  float cycles = 1;         ///< Runs through the frames in one lifetime.
  bool single_row = false;  ///< The frames are those of one row.
  Range<float> row;
  std::optional<Range<float>> constant_frame;  ///< Shown in place of the running frames.
  Range<float> start_frame;

  /// Columns, rows, the frames of one run, and the frames played in one lifetime.
  [[nodiscard]] Vec4 layout() const;
};

/// All that a particle is born with. Angles are in radians.
struct StartValues {
  Vec3 position;
  Vec3 direction;
  Vec3 velocity;
  Vec3 acceleration;
  Vec4 color;
  Vec2 size;  ///< A factor on the emitter's particle width and height.
  float angle;
  float spin;
  float lifetime;  ///< Always positive.
  Vec2 frame;      ///< The first frame, and the row that frames count from.
  std::uint32_t seed;
};

/// An emitter's affectors, which together pick the start values. What `add` returns lives as long as they do,
/// and may still be changed.
class Affectors {
 public:
  /// Replaces the one of the same quantity.
  ValueAffector& add(const ValueAffector& affector) { return values_[affector.quantity] = affector; }
  /// Replaces the earlier one.
  AnimationAffector& add(const AnimationAffector& affector) { return animation_ = affector; }
  /// Of several shapes each particle takes one by chance; without any it starts at the origin, upwards.
  ShapeAffector& add(ShapeAffector shape) { return shapes_.emplace_back(std::move(shape)); }

  [[nodiscard]] static bool drivesSomething(Quantity quantity);

  [[nodiscard]] StartValues pickStart(Random& random) const;

  /// These three give the first component.
  [[nodiscard]] float pickNumber(Quantity quantity, Random& random) const;
  [[nodiscard]] float smallest(Quantity quantity) const;
  [[nodiscard]] float largest(Quantity quantity) const;
  [[nodiscard]] float longestLife() const;

  [[nodiscard]] const AnimationAffector& animation() const { return animation_; }
  [[nodiscard]] const std::deque<ShapeAffector>& shapes() const { return shapes_; }

 private:
  [[nodiscard]] Range<Vec4> rangeOf(Quantity quantity) const;
  [[nodiscard]] Vec3 pickVector(Quantity quantity, Random& random) const;
  [[nodiscard]] Vec4 pickBlend(Quantity quantity, Random& random) const;
  [[nodiscard]] Launch pickLaunch(Random& random) const;
  [[nodiscard]] Vec2 pickFrame(Random& random) const;

  std::map<Quantity, ValueAffector> values_;
  AnimationAffector animation_;
  std::deque<ShapeAffector> shapes_;
};

}  // namespace kelsa::engine
