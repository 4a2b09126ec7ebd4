#include "camera/defined.h"

#include <cmath>
#include <limits>
#include <utility>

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

}  // namespace kelsa::defined
