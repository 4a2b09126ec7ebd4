/*
 * Numbers names in the order in which they are registered and remembers the kind of each. The
 * constructor fills the empty table with the well-known names, so their positions become the
 * constants of ShaderEntity. Entries are never removed, which is why the size of the map always
 * serves as the next free number.
 */
#include "engine/gfx/slot.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

// In the order of the numbers in ShaderEntity.
constexpr std::string_view kWellKnown[] = {
    "TEXTURE_DIFFUSE",      "TEXTURE_BUMP",         "TEXTURE_GLOSSINESS", "TEXTURE_REFLECTION",
    "ATTRIBUTE_POSITION",   "ATTRIBUTE_COORDNATE0", "ATTRIBUTE_COLOR0",   "ATTRIBUTE_NORMAL",
    "LOCALWORLD_TRANSFORM", "CAMERA_VIEW",          "CAMERA_PROJECTION",  "CAMERA_VIEWPROJ",
    "CAMERA_WORLDPOSITION", "CAMERA_RANGE",         "CAMERA_RESOLUTION",  "LIGHT_AMBIENT",
    "LIGHT_COUNT",          "LIGHT_COLOR",          "LIGHT_POSITION",     "LIGHT_DIRECTION",
    "LIGHT_SHAPE",          "ATTRIBUTE_BONES",      "ATTRIBUTE_WEIGHTS"};

}  // namespace

SlotTable::SlotTable() {
  for (const std::string_view name : kWellKnown) {
    // The first name gets 0 and ATTRIBUTE_POSITION gets 4; a name inserted in the middle would
    // shift all that follow.
    NewParameterSlot(name.starts_with("ATTRIBUTE_") ? SlotKind::ATTRIBUTE : SlotKind::UNIFORM, name);
  }
}

Slot SlotTable::NewParameterSlot(SlotKind kind, std::string_view name) {
  // A known name returns its slot even if another kind is asked for.
  if (const auto slot = GetParameterSlot(name)) return *slot;
  // With 23 well-known names, the first other name gets 23.
  const Slot slot{static_cast<int>(entries_.size())};
  entries_.emplace(name, Entry{slot, kind});
  return slot;
}

std::optional<Slot> SlotTable::GetParameterSlot(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? std::nullopt : std::optional(found->second.slot);
}

std::optional<SlotKind> SlotTable::kindOf(std::string_view name) const {
  const auto found = entries_.find(name);
  return found == entries_.end() ? std::nullopt : std::optional(found->second.kind);
}

std::string SlotTable::nameOf(Slot slot) const {
  const auto found = std::ranges::find(entries_, slot, [](const auto& entry) { return entry.second.slot; });
  return found == entries_.end() ? "?" : found->first;
}

}  // namespace kelsa::engine
