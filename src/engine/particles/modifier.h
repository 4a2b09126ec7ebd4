#pragma once

#include <array>
#include <cstdint>

#include "engine/particles/curve.h"

namespace kelsa::engine {

/// docs/particles.md gives the meanings and the units.
enum class ParticleParam {
  Alpha,
  Angle,
  AngularVelocity,
  Damping,
  Hue,
  Brightness,
  Saturation,
  Color,
  LinearVelocity,
  LinearAccel,
  RadialAccel,
  TangentAccel,
  Scale,
  Stretch,
  RotX,
  RotY,
  RotZ,
  ForceX,
  ForceY,
  ForceZ,
  Distrubance,
  AnimationFrame,
};

inline constexpr std::size_t kParticleParamCount =
    static_cast<std::size_t>(ParticleParam::AnimationFrame) + 1;

/// What changes the particles of a CPU emitter while they live. A parameter's value for a particle is
///
///     (base + randomness * chance) * curve(age / lifetime) * multiplier
///
/// where chance lies between -1 and 1 and stays the same for all of the particle's life.
class ParticleModifier {
 public:
  struct Channel {
    std::optional<float> base;
    float randomness = 0;
    float multiplier = 1;
    std::optional<Curve> curve;

    /// The curve, which is made unless there is one.
    Curve& addCurve() { return curve ? *curve : curve.emplace(); }
  };

  [[nodiscard]] Channel& operator[](ParticleParam param) { return channels_[static_cast<int>(param)]; }
  [[nodiscard]] const Channel& operator[](ParticleParam param) const {
    return channels_[static_cast<int>(param)];
  }

  /// Until one is set, the base is 1 under a curve and otherwise the value that changes nothing.
  [[nodiscard]] float base(ParticleParam param) const {
    const Channel& channel = (*this)[param];
    return channel.base.value_or(channel.curve || isFactor(param) ? 1.0F : 0.0F);
  }

  /// `life` goes from 0 to 1; `seed` is the particle's own.
  [[nodiscard]] float value(ParticleParam param, float life, std::uint32_t seed) const {
    const Channel& channel = (*this)[param];
    float value = base(param);
    if (channel.randomness != 0) value += channel.randomness * chance(param, seed);
    if (channel.curve) value *= channel.curve->Interpolate(life);
    return value * channel.multiplier;
  }

  /// The gradient, which is made unless there is one.
  Gradient& addGradient() { return gradient ? *gradient : gradient.emplace(); }
  void resetMultipliers();

  Vec3 gravity{0.0F};
  std::optional<Gradient> gradient;

 private:
  static constexpr bool isFactor(ParticleParam param) {
    using enum ParticleParam;
    return param == Alpha || param == Brightness || param == Saturation || param == Color || param == Scale;
  }

  static float chance(ParticleParam param, std::uint32_t seed);

  std::array<Channel, kParticleParamCount> channels_;
};

}  // namespace kelsa::engine
