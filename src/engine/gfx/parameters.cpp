/*
 * Stores uniform values in a short list searched by slot, and shows any value but a texture as a
 * flat run of floats without copying it.
 */
#include "engine/gfx/parameters.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

template <class T>
std::span<const float> floatsAt(const T* first, std::size_t count) {
  return {reinterpret_cast<const float*>(first), std::span(first, count).size_bytes() / sizeof(float)};
}

struct Numbers {
  std::span<const float> operator()(const TexturePtr&) const { return {}; }
  template <class T>
  std::span<const float> operator()(const std::vector<T>& list) const {
    // Counts in floats, not elements: two Vec3 give a span of 6.
    return floatsAt(list.data(), list.size());
  }
  template <class T>
  std::span<const float> operator()(const T& value) const {
    return floatsAt(&value, 1);
  }
};

}  // namespace

// The span points into `value`, so it must not outlive it or a change to it.
std::span<const float> numbersOf(const Parameter& value) {
  return std::visit(Numbers{}, value);
}

void Parameters::set(Slot slot, Parameter value) {
  // Replacing in place keeps one entry per slot, so find() has no duplicates to choose from.
  for (auto& [held_slot, held] : values_) {
    if (held_slot != slot) continue;
    held = std::move(value);
    return;
  }
  values_.emplace_back(slot, std::move(value));
}

const Parameter* Parameters::find(Slot slot) const {
  for (const auto& [held_slot, held] : values_) {
    if (held_slot == slot) return &held;
  }
  return nullptr;
}

bool Parameters::operator==(const Parameters& other) const {
  // Order counts: the same values first set in another order compare unequal.
  return values_ == other.values_;
}

}  // namespace kelsa::engine
