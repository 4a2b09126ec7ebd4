#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/number_text.h"

namespace kelsa {

/// The characters of the number's text.
[[nodiscard]] std::optional<std::vector<std::string>> getCharList(std::optional<double> num);

/// h = 31 h + byte, wrapping at 32 bits. The host's cached pictures are named by it, so it must not change.
[[nodiscard]] std::int32_t hash(std::string_view input);
[[nodiscard]] std::int32_t hash(double input);

struct RandomDraw {
  std::int64_t value = 0;
  std::int64_t next = 0;  ///< The seed of the following call.

  bool operator==(const RandomDraw&) const = default;
};

/// A whole number from min to max; the two ends come up half as often as the rest.
[[nodiscard]] RandomDraw getRandom(int min, int max, std::int64_t seed);

/// The curve lies in the plane z = 0.
[[nodiscard]] Vec3 calculateBezierPointForQuadratic(float t, Vec2 p0, Vec2 p1, Vec2 p2);

/// Numbers the names from index + 1 on.
[[nodiscard]] std::map<std::string, int> CreatEnumTable(const std::vector<std::string>& names, int index = 0);

/// A zero for each name.
[[nodiscard]] std::vector<double> CreatCoefTable(const std::vector<std::string>& names);

namespace string {

/// The non-empty runs of `s` between any of the characters of `p`.
[[nodiscard]] std::vector<std::string> split(std::string_view s, std::string_view p);

/// Turns each letter that no "%" escapes into a class of both cases: "a%d" becomes "[aA]%d".
[[nodiscard]] std::string caseinsensitive(std::string_view pattern);

using AnyVector = std::variant<float, Vec2, Vec3, Vec4>;

/// One to four numbers separated by commas; nothing for any other text.
[[nodiscard]] std::optional<AnyVector> tovector(std::string_view text);

}  // namespace string

namespace math {

/// Unlike std::clamp, defined also when min exceeds max.
template <class Number>
[[nodiscard]] constexpr Number clamp(Number v, Number min, Number max) {
  return v < min ? min : v > max ? max : v;
}

}  // namespace math

}  // namespace kelsa
