/*
 * Turns glyph boxes into two-triangle quads and gives them to the render component with the passes
 * that draw them. A derived node fills a GlyphMesh, calls addPass for each pass and then
 * createMesh, which queues the mesh and builds the resource, so the passes have to come first.
 * Depth layers run beside this: SetLayer stores a pair of bounds, and SetLayerFix turns them into
 * the bind box.
 */
#include "framework/nodes/glyph_node.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace kelsa::dorviknode {

using namespace engine::ShaderEntity;

GlyphMesh::GlyphMesh() {
  vertices.SetVertexType(ATTRIBUTE_POSITION, 2);
  vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  vertices.SetVertexType(ATTRIBUTE_COLOR0, 4);
}

void GlyphMesh::add(const Rect& box, Vec4 uv, Vec4 color) {
  // Read before the corners are pushed, so it is the index of this quad's first corner: 0 for the
  // first quad, 4 for the second.
  const auto first = static_cast<std::uint32_t>(vertices.size());
  // The materials know a corner by its place in this order.
  for (const bool right : {false, true}) {
    for (const bool top : {true, false}) {
      vertices.PushVertexData(ATTRIBUTE_POSITION,
                              Vec2(right ? box.max.x : box.min.x, top ? box.max.y : box.min.y));
      vertices.PushVertexData(ATTRIBUTE_COORDNATE0, Vec2(right ? uv.z : uv.x, top ? uv.y : uv.w));
      vertices.PushVertexData(ATTRIBUTE_COLOR0, color);
    }
  }
  // The loops push left top, left bottom, right top, right bottom as 0 to 3. The two triangles
  // share the edge from 1 to 2; a second quad yields 4, 5, 6, 6, 5, 7.
  for (const std::uint32_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(first + corner);
}

GlyphNode::GlyphNode(Context& context)
    : RenderNode(context),
      outline_color_slot_(uniformSlot("OUTLINE_COLOR")),
      outline_strength_slot_(uniformSlot("OUTLINE_STRENGTH")) {
  SetCull(false);
  scale = Vec3(1.0F);
}

void GlyphNode::SetLayer(int l) {
  // Layer 0 spans -9 to -10, layer 1 spans -90 to -100.
  layer_bounds_ = Vec2(-9, -10) * static_cast<float>(std::pow(10.0, l));
  SetLayerFix({});
}

void GlyphNode::SetLayerFix(Vec3 pos, float scale) {
  if (!layer_bounds_) throw std::logic_error("SetLayerFix needs SetLayer first");
  // The parameter hides the member `scale`, so the node's own scale counts only when the caller
  // passes it, and it must not be zero. In layer 1, a depth of -5 and a scale of 2 give -42.5 and
  // -47.5.
  const Vec2 bounds = (*layer_bounds_ - pos.z) / scale;
  SetBindBox({{1, bounds[0], 1}, {1, bounds[1], 1}});
}

engine::MaterialEntity& GlyphNode::addPass(const std::string& material, Vec4 outline_color,
                                           float outline_strength) {
  engine::MaterialEntity& pass = render->MakeMaterialAttachment(engine::PathMetadata{material});
  pass.SetParameter(outline_color_slot_, outline_color);
  pass.SetParameter(outline_strength_slot_, outline_strength);
  return pass;
}

void GlyphNode::createMesh(GlyphMesh mesh, engine::TexturePtr texture) {
  render->PushMetadata(engine::RenderObjectMeshMetadate{engine::RenderMode::RM_TRIANGLES,
                                                        std::move(mesh.vertices), std::move(mesh.indices)});
  std::ignore = render->CreateResource();
  SetParameter(TEXTURE_DIFFUSE, std::move(texture));
  scale = Vec3(1.0F);
}

}  // namespace kelsa::dorviknode
