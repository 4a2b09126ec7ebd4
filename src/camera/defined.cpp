#include "camera/defined.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/gfx/texture_stream.h"

namespace kelsa::defined {

std::optional<triggerType> findTriggerType(std::string_view name) {
  using enum triggerType;
  constexpr std::pair<std::string_view, triggerType> kNames[] = {
      {"NULL", Null},
      {"Blink", Blink},
      {"OpenMouth", OpenMouth},
      {"ShakeHead", ShakeHead},
      {"NodeHead", NodeHead},
      {"BrowJump", BrowJump},
      {"OK", OK},
      {"Scissor", Scissor},
      {"ThumbUp", ThumbUp},
      {"Palm", Palm},
      {"Pistol", Pistol},
      {"Love", Love},
      {"Holdup", Holdup},
      {"Congratulate", Congratulate},
      {"FingerHeart", FingerHeart},
      {"IndexFinger", IndexFinger},
  };
  for (const auto& [known, type] : kNames) {
    if (known == name) return type;
  }
  return std::nullopt;
}

triggerType toTriggerType(double number) {
  const bool fits = std::abs(number) <= std::numeric_limits<int>::max();
  return fits ? triggerType{static_cast<int>(number)} : triggerType::Null;
}

IVec2 maskSize(IVec2 frame) {
  constexpr int kWidth = 128;
  const std::int64_t height = std::int64_t{frame.y} * kWidth / std::max(frame.x, 1) / 2 * 2;
  return {kWidth, std::clamp<std::int64_t>(height, 2, engine::kMaxTextureSide)};
}

}  // namespace kelsa::defined
