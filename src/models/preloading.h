#pragma once

#include "engine/gfx/slot.h"

namespace kelsa {

class Context;

struct OutlineSlots {
  engine::Slot color;
  engine::Slot width;
  engine::Slot offset_scale;
  engine::Slot min_width;
  engine::Slot range_distance;
};

/// Registers the slots of the outline materials, or finds them.
OutlineSlots registerOutlineSlots(Context& context);

namespace pbrlighting {

/// Registers the slots of the physically based materials.
void Initialize(Context& context);

}  // namespace pbrlighting

/// Compiles materials at start-up, so that their first use does not hold up a frame.
namespace preloadservice {

/// The simple materials, then the two groups below.
void Loading(Context& context);
void LoadOutLine(Context& context);
/// The passes of the anti-aliasing effect.
void LoadMlaa(Context& context);

}  // namespace preloadservice

}  // namespace kelsa
