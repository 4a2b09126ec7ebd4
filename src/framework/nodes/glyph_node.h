#pragma once

#include "framework/nodes/render_node.h"

namespace kelsa::dorviknode {

/// One quad for each glyph.
struct GlyphMesh {
  GlyphMesh();

  /// `uv` is left, top, right and bottom.
  void add(const Rect& box, Vec4 uv, Vec4 color);

  engine::VertexStream vertices;
  engine::IndicesStream indices;
};

/// What the nodes that draw a line of glyphs have in common. They are never culled.
class GlyphNode : public RenderNode {
 public:
  /// Factors accumulate until the next CreateResource.
  void SetLocalScale(float s) { TransNode::SetLocalScale(scale * s); }
  /// The scale, not the extent of the text.
  [[nodiscard]] Vec3 GetSize() const { return scale; }

  /// Each layer lies ten times as far back as the one before; sprites follow another rule.
  void SetLayer(int l);
  /// Takes the node's own depth and scale out of its layer. Throws std::logic_error before SetLayer.
  void SetLayerFix(Vec3 pos, float scale = 1.0F);

 protected:
  explicit GlyphNode(Context& context);

  /// Passes draw in the order they are added.
  engine::MaterialEntity& addPass(const std::string& material, Vec4 outline_color = {0, 0, 0, 1},
                                  float outline_strength = 0);

  /// Shows the mesh with the passes added since the last call, and starts `scale` again from 1.
  void createMesh(GlyphMesh mesh, engine::TexturePtr texture);

 private:
  engine::Slot outline_color_slot_;
  engine::Slot outline_strength_slot_;
  std::optional<Vec2> layer_bounds_;
};

}  // namespace kelsa::dorviknode
