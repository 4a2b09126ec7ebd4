#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "apps/ludo/play/setup.h"
#include "engine/core/math.h"

// The colours and the easing that the host's screens share.
namespace kelsa::ludo::play {

inline constexpr Vec4 kWhite{1, 1, 1, 1};
inline constexpr Vec4 kLavender{0.78F, 0.75F, 1, 1};
inline constexpr Vec4 kInk{0.17F, 0.14F, 0.47F, 1};

inline constexpr float kPi = std::numbers::pi_v<float>;

/// The name of a picture that comes in the seats' colours.
[[nodiscard]] inline std::string tinted(std::string_view picture, playercolor color) {
  std::string shade(colorName(color));
  shade[0] = static_cast<char>(std::tolower(shade[0]));
  return "host/" + std::string(picture) + "_" + shade;
}

/// How much of a span has passed, from 0 to 1.
[[nodiscard]] inline float share(double seconds, double span) {
  return static_cast<float>(std::clamp(seconds / span, 0.0, 1.0));
}

/// From 0 to 1, a little beyond it on the way.
[[nodiscard]] inline float overshoot(float t) {
  const float rest = t - 1;
  return 1 + rest * rest * (2.7F * rest + 1.7F);
}

/// From 0 to 1 and back, once a period.
[[nodiscard]] inline float pulse(double seconds, double period) {
  return static_cast<float>(0.5 - 0.5 * std::cos(seconds / period * 2 * std::numbers::pi));
}

}  // namespace kelsa::ludo::play
