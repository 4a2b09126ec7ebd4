/*
 * Evaluates keyed curves and gradients at an offset, leaving the segment search and the ends to
 * the shared `sample`.
 */
#include "engine/particles/curve.h"

namespace kelsa::engine {

float Curve::Interpolate(float offset) const {
  return sample(offset, 1.0F, [](const CurvePoint& from, const CurvePoint& to, float t) {
    const float rise = to.value - from.value;
    // How far a tangent leaves the straight line over the whole segment.
    const auto bend = [&](const Tangent& tangent) {
      return tangent.mode == TangentMode::Free ? tangent.slope * (to.offset - from.offset) - rise : 0.0F;
    };
    // The bend term vanishes at t 0 and 1, so both points are met exactly; flat Free tangents from
    // 0 to 1 give 0.15625 at t 0.25.
    return from.value + t * rise + t * (1 - t) * ((1 - t) * bend(from.right) - t * bend(to.left));
  });
}

Vec3 Gradient::Interpolate(float offset) const {
  return sample(offset, Vec3(1.0F), [](const ColorPoint& from, const ColorPoint& to, float t) {
    return glm::mix(from.value, to.value, t);
  });
}

}  // namespace kelsa::engine
