/*
 * Computes a channel's value at a given time by easing between the two keys around it, with the
 * easings looked up by name.
 */
#include "engine/spine/timeline.h"

#include <algorithm>
#include <utility>

namespace kelsa::engine::spine {
namespace {

float overshoot(float t) {
  constexpr float kPull = 1.70158F;  // Goes a tenth past the key before it settles.
  const float left = t - 1;
  return 1 + left * left * ((kPull + 1) * left + kPull);
}

constexpr std::pair<std::string_view, Easing> kEasings[] = {
    {"linear", [](float t) { return t; }},
    {"step", [](float) { return 0.0F; }},
    {"in", [](float t) { return t * t; }},
    {"out", [](float t) { return t * (2 - t); }},
    {"in_out", [](float t) { return t * t * (3 - 2 * t); }},
    {"back", overshoot},
};

}  // namespace

Easing findEasing(std::string_view name) {
  for (const auto& [known, easing] : kEasings) {
    if (known == name) return easing;
  }
  return nullptr;
}

Vec4 Timeline::sample(float time) const {
  // Finds the first key later than `time`, so the divisor below is above zero even where keys
  // share a time. The keys must be sorted and not empty. Linear keys of 10 at 1 s and 20 at 3 s
  // give 12.5 at 1.5 s; outside the keys the nearest value holds.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& last = next[-1];
  if (next == keys.end()) return last.value;
  return last.value +
         (next->value - last.value) * next->arrival((time - last.time) / (next->time - last.time));
}

}  // namespace kelsa::engine::spine
