#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace kelsa {

// GLM leaves a default-constructed value unset: write `Vec3 v{}` or give the components.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
using Quat = glm::quat;

inline constexpr Quat kNoRotation{1.0F, 0.0F, 0.0F, 0.0F};

/// An axis-aligned box.
struct Box {
  Vec3 min{};
  Vec3 max{};

  [[nodiscard]] Vec3 center() const { return (min + max) * 0.5F; }
  [[nodiscard]] Vec3 size() const { return max - min; }
  [[nodiscard]] Box merged(const Box& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
  }

  /// Corner 0 to 7: bit 0 picks the larger x, bit 1 the larger y, bit 2 the larger z.
  [[nodiscard]] Vec3 corner(int index) const {
    return {index & 1 ? max.x : min.x, index & 2 ? max.y : min.y, index & 4 ? max.z : min.z};
  }

  bool operator==(const Box&) const = default;
};

/// An axis-aligned rectangle.
struct Rect {
  Vec2 min{};
  Vec2 max{};

  /// The edges count as outside.
  [[nodiscard]] bool contains(Vec2 point) const {
    return point.x > min.x && point.x < max.x && point.y > min.y && point.y < max.y;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace kelsa
