#pragma once

#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/gfx/slot.h"

namespace kelsa::engine {

class TextureEntity;
using TexturePtr = std::shared_ptr<TextureEntity>;

/// The value of a uniform. Numbers that the shader reads and the value lacks are zero.
using Parameter = std::variant<float, Vec2, Vec3, Vec4, Mat3, Mat4, std::vector<float>, std::vector<Vec2>,
                               std::vector<Vec3>, std::vector<Vec4>, std::vector<Mat4>, TexturePtr>;

/// The value's numbers in GL's order; none for a texture.
[[nodiscard]] std::span<const float> numbersOf(const Parameter& value);

/// A few values by slot.
class Parameters {
 public:
  void set(Slot slot, Parameter value);
  [[nodiscard]] const Parameter* find(Slot slot) const;

  bool operator==(const Parameters& other) const;

 private:
  std::vector<std::pair<Slot, Parameter>> values_;
};

}  // namespace kelsa::engine
