/*
 * Registers the parameter names that groups of materials use and preloads materials by name. All
 * of it acts on the one material table of the engine's graphics, so the functions keep no state of
 * their own. The outline and anti-aliasing groups register their names first and preload
 * afterwards.
 */
#include "models/preloading.h"

#include "engine/scene/engine.h"
#include "framework/context.h"

namespace kelsa {
namespace {

using engine::SlotKind;
using Names = std::initializer_list<std::string_view>;

// The slots returned are dropped; the call is made for its effect on the table.
void registerUniforms(Context& context, Names names) {
  for (const auto name : names) context.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, name);
}

// Takes bare names: "simple" becomes "comm:documents/material/simple.material".
void preload(Context& context, Names materials) {
  for (const auto name : materials) {
    context.engine.graphics.materials.PreloadMaterial("comm:documents/material/" + std::string(name) +
                                                      ".material");
  }
}

}  // namespace

OutlineSlots registerOutlineSlots(Context& context) {
  engine::SlotTable& slots = context.engine.graphics.materials;
  // Of a different kind from the rest, and not part of the result.
  slots.NewParameterSlot(SlotKind::INTERNAL, "INTERNAL_COLOR0");
  const auto uniform = [&](std::string_view name) { return slots.NewParameterSlot(SlotKind::UNIFORM, name); };
  // Matched to the fields of OutlineSlots by position. All are of type Slot, so a changed order
  // would still compile but mix up the parameters.
  return {uniform("Main_Color"), uniform("EDGE_WIDTH"), uniform("OFFSET_SCALE"), uniform("MIN_WIDTH"),
          uniform("RANGE_DISTANCE")};
}

void pbrlighting::Initialize(Context& context) {
  registerUniforms(context, {"SKY_BOX", "TEXTURE_ALDEBO", "TEXTURE_NORMAL", "TEXTURE_METALLIC",
                             "TEXTURE_ROUGHNESS", "TEXTURE_AMR", "W2T_TBN_MAT", "T2W_TBN_MAT", "ALBEDO_COLOR",
                             "METALLIC_VALUE", "ROUGHNESS_VALUE", "TANGENTSPACE_NORMAL", "Base_Reflectivity",
                             "IBL_DIFFUSE_COLOR", "IBL_SPECULAR_COLOR"});
}

void preloadservice::Loading(Context& context) {
  context.log.LOG("preloading materials");
  preload(context, {"simple", "nl_simple_nt"});
  LoadOutLine(context);
  LoadMlaa(context);
}

void preloadservice::LoadOutLine(Context& context) {
  // Only the registration matters here, so the returned slots are not kept.
  registerOutlineSlots(context);
  preload(context, {"nl_4bmatrixoutline", "simpleoutline"});
}

void preloadservice::LoadMlaa(Context& context) {
  registerUniforms(context,
                   {"TEXTURE_DIFFUSE_POINT", "TEXTURE_NEIGHBOR_BLEND", "TEXTURE_AREAMAP", "PIXEL_SIZE"});
  preload(context, {"edgedetection", "blendweight", "simplegamma", "neighborblend"});
}

}  // namespace kelsa
