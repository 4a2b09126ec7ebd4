/*
 * Lays out a string as quads cut from a glyph atlas and draws them in one or two passes. The
 * setters only store values; CreateResource reads them, builds the mesh, adds the passes and
 * finishes with the scale.
 */
#include "framework/nodes/sdf_text_node.h"

#include "engine/scene/engine.h"

namespace kelsa::dorviknode {
namespace {

GlyphMesh layOut(const std::vector<engine::GlyphRect>& rects, Vec4 color) {
  GlyphMesh mesh;
  float pen = 0;
  for (const auto& [x, y, width, height] : rects) {
    // Sizes are used unscaled, and each box starts where the last one ended: widths of 12 and 8
    // give boxes from 0 to 12 and from 12 to 20.
    mesh.add({{pen, 0}, {pen + width, height}}, {x, y, x + width, y + height}, color);
    pen += width;
  }
  return mesh;
}

}  // namespace

SDFTextNode::SDFTextNode(Context& context, const std::string& fontPath)
    : GlyphNode(context),
      sdftextentity_(context.log, context.core.files),
      shadow_color_slot_(uniformSlot("SHADOW_COLOR")),
      shadow_offset_slot_(uniformSlot("SHADOW_OFFSET")) {
  context.engine.graphics.materials.NewParameterSlot(engine::SlotKind::INTERNAL, "SMOOTH_DELTA");
  sdftextentity_.ReadUVInfo(fontPath);
}

void SDFTextNode::CreateResource(std::string_view str) {
  sdftextentity_.InsertString(str);
  engine::TexturePtr atlas = context_.engine.graphics.loadTexture({lutPath});
  // Without the atlas every glyph would be a block.
  GlyphMesh mesh = atlas ? layOut(sdftextentity_.GetString().GetUVList(), color_) : GlyphMesh();
  // The shadow pass is added first so that the text is drawn over it.
  if (shadow_color_) addSdfPass(0, *shadow_color_);
  addSdfPass(outline_strength_, Vec4(0.0F));
  createMesh(std::move(mesh), std::move(atlas));
  // Has to follow createMesh, which sets `scale` back to 1; the factor then gives exactly 10 on
  // every call.
  SetLocalScale(10.0F);
}

void SDFTextNode::SetShadowParams(Vec2 offset, Vec4 color) {
  shadow_offset_ = offset;
  shadow_color_ = color;
}

void SDFTextNode::SetOutlineParams(float strength, Vec4 color) {
  outline_strength_ = strength;
  outline_color_ = color;
}

void SDFTextNode::addSdfPass(float outline_strength, Vec4 shadow_color) {
  engine::MaterialEntity& pass = addPass(materialPath, outline_color_, outline_strength);
  pass.SetParameter(shadow_offset_slot_, shadow_offset_);
  pass.SetParameter(shadow_color_slot_, shadow_color);
}

}  // namespace kelsa::dorviknode
