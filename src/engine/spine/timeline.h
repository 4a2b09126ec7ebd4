#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine::spine {

/// Maps the share of time gone between two keys, 0 to 1, to the share of the way.
using Easing = float (*)(float);

/// Null for a name that docs/skeletons.md does not list.
Easing findEasing(std::string_view name);

struct Key {
  float time = 0;
  Vec4 value{};    ///< As many components as the channel has.
  Easing arrival;  ///< Shapes the way from the key before to this one.
};

/// The keys of one property of one bone or slot.
struct Timeline {
  enum class Channel { Translate, Rotate, Scale, Color, Attachment };

  /// Holds the first key before it and the last key after it.
  [[nodiscard]] Vec4 sample(float time) const;

  Channel channel;
  std::size_t target = 0;  ///< Index of the bone or slot.
  std::vector<Key> keys;   ///< At least one, in order of time.
};

struct Animation {
  float duration = 0;  ///< The time of the last key, in seconds.
  std::vector<Timeline> timelines;
};

}  // namespace kelsa::engine::spine
