/*
 * Turns an emitter's affectors into the values a particle is born with. pickStart() draws every
 * value from the given random source, and the number and vector picks go through rangeOf(), which
 * falls back to a default when a quantity has no usable affector. The smallest and largest values
 * come from the same ranges.
 */
#include "engine/particles/affectors.h"

#include <algorithm>
#include <climits>

#include "engine/core/random.h"

namespace kelsa::engine {
namespace {

using enum Quantity;

// Keeps lifetimes above zero, since ages are divided by them.
constexpr float kShortestLife = 0.001F;

float defaultOf(Quantity quantity) {
  if (quantity == Count || quantity == Rate) return 100;
  return quantity == Lifetime || quantity == Size || quantity == Color ? 1.0F : 0.0F;
}

// One number serves all three axes or channels; other components that are missing keep their default.
Vec4 widen(Vec4 given, int data_type, float fill) {
  // With a fill of 1, a single 2 becomes (2, 2, 2, 1), while the pair (2, 3) becomes (2, 3, 1, 1).
  if (data_type == 0) return {Vec3(given.x), fill};
  for (int i = data_type + 1; i < 4; ++i) given[i] = fill;
  return given;
}

// Saves the draw for the many quantities that are constant.
template <class Value>
Value pickBetween(Value min, Value max, Random& random) {
  return min == max ? min : glm::mix(min, max, static_cast<float>(random.unit()));
}

// Both ends included.
float pickWhole(Range<float> range, Random& random) {
  const float low = std::floor(std::min(range.min, range.max));
  const float high = std::floor(std::max(range.min, range.max));
  // Bounds of 2.7 and 5.2 become 2 and 5. A draw from 2 to 6, rounded down, gives each of 2, 3, 4
  // and 5 an equal share; the outer min catches a draw that lands on 6 itself.
  return low == high ? low : std::min(high, std::floor(pickBetween(low, high + 1, random)));
}

}  // namespace

Vec4 AnimationAffector::layout() const {
  const Vec2 grid = glm::max(glm::floor(tiles), 1.0F);
  // Tiles of 4 by 2 give 8 frames, or 4 with a single row. With 3 cycles the 8 frames make 24
  // played in a lifetime; a constant frame makes it 0, so nothing runs.
  const float frames = single_row ? grid.x : grid.x * grid.y;
  return {grid, frames, constant_frame ? 0.0F : frames * cycles};
}

bool Affectors::drivesSomething(Quantity quantity) {
  // Relies on the codes from Count to Spin having no gap.
  return (quantity >= Count && quantity <= Spin) || quantity == Offset;
}

StartValues Affectors::pickStart(Random& random) const {
  const Launch launch = pickLaunch(random);
  const float speed = pickNumber(Speed, random);
  // Braced initializers are evaluated in order, so the order of these fields is also the order of
  // the draws. Moving one changes what a given random sequence produces.
  return {.position = launch.position + pickVector(Offset, random),
          .direction = launch.direction,
          .velocity = launch.direction * speed + pickVector(Velocity, random),
          .acceleration = pickVector(Acceleration, random),
          .color = pickBlend(Color, random),
          .size = Vec2(pickBlend(Size, random)),
          .angle = glm::radians(pickNumber(Angle, random)),
          .spin = glm::radians(pickNumber(Spin, random)),
          .lifetime = std::max(kShortestLife, pickNumber(Lifetime, random)),
          .frame = pickFrame(random),
          .seed = static_cast<std::uint32_t>(random.between(0, INT_MAX))};
}

float Affectors::pickNumber(Quantity quantity, Random& random) const {
  const auto [min, max] = rangeOf(quantity);
  return pickBetween(min.x, max.x, random);
}

float Affectors::smallest(Quantity quantity) const {
  const auto [min, max] = rangeOf(quantity);
  // The bounds may be given in either order, so both are compared.
  return std::min(min.x, max.x);
}

float Affectors::largest(Quantity quantity) const {
  const auto [min, max] = rangeOf(quantity);
  return std::max(min.x, max.x);
}

float Affectors::longestLife() const {
  // Has the same floor as the lifetime in pickStart(), so no particle is given a longer life than
  // this.
  return std::max(kShortestLife, largest(Lifetime));
}

Range<Vec4> Affectors::rangeOf(Quantity quantity) const {
  const float fill = defaultOf(quantity);
  if (const auto found = values_.find(quantity); found != values_.end()) {
    const auto& [_, data_type, bounds] = found->second;
    // An affector without bounds or with an unknown data type counts as absent and yields the
    // default.
    if (bounds && data_type >= 0 && data_type <= 3) {
      return {widen(bounds->min, data_type, fill), widen(bounds->max, data_type, fill)};
    }
  }
  return {Vec4(fill), Vec4(fill)};
}

// Anywhere in the box between the bounds.
Vec3 Affectors::pickVector(Quantity quantity, Random& random) const {
  const auto [min, max] = rangeOf(quantity);
  return {pickBetween(min.x, max.x, random), pickBetween(min.y, max.y, random),
          pickBetween(min.z, max.z, random)};
}

// On the line between the bounds, which keeps proportions and hues.
Vec4 Affectors::pickBlend(Quantity quantity, Random& random) const {
  const auto [min, max] = rangeOf(quantity);
  return pickBetween(min, max, random);
}

Launch Affectors::pickLaunch(Random& random) const {
  if (shapes_.empty()) return {};
  const ShapeAffector& shape = shapes_[random.between(0, static_cast<int>(shapes_.size()) - 1)];
  // Every type in ShapeAffector needs a pick() that takes the random source and returns a Launch.
  return std::visit([&](const auto& chosen) { return chosen.pick(random); }, shape);
}

Vec2 Affectors::pickFrame(Random& random) const {
  float frame = pickWhole(animation_.start_frame, random);
  // Added to the start frame: a start of 2 and a constant of 5 show frame 7.
  if (animation_.constant_frame) frame += pickWhole(*animation_.constant_frame, random);
  return {frame, animation_.single_row ? pickWhole(animation_.row, random) : 0.0F};
}

}  // namespace kelsa::engine
