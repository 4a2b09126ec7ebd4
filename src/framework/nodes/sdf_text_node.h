#pragma once

#include "engine/text/sdf_text_set.h"
#include "framework/nodes/glyph_node.h"

namespace kelsa::dorviknode {

/// One line of text in the camera's world that stays sharp at any size. It runs to the right from the node,
/// and its glyphs come from the one atlas at `lutPath`.
class SDFTextNode : public GlyphNode {
 public:
  static constexpr char lutPath[] = "docs:lutpics/normal.png";
  static constexpr char materialPath[] = "comm:documents/material/sdffont.material";

  /// `fontPath` names the atlas's table; the build makes "docs:font/sdf.json".
  SDFTextNode(Context& context, const std::string& fontPath);

  /// Also sets the scale to 10.
  void CreateResource(std::string_view str);

  // These take effect at the next CreateResource. Lengths are texels of the atlas, y up.
  void SetShadowParams(Vec2 offset, Vec4 color);
  void SetOutlineParams(float strength, Vec4 color);
  void SetTextColor(Vec4 color) { color_ = color; }

  /// The atlas is shared and the table is needed again, so there is nothing to release.
  void Clear() {}

 private:
  void addSdfPass(float outline_strength, Vec4 shadow_color);

  engine::SDFTextSetEntity sdftextentity_;
  engine::Slot shadow_color_slot_;
  engine::Slot shadow_offset_slot_;
  Vec4 color_{0, 0, 0, 1};
  Vec4 outline_color_{0, 0, 0, 1};
  float outline_strength_ = 0;
  Vec2 shadow_offset_{};
  std::optional<Vec4> shadow_color_;
};

}  // namespace kelsa::dorviknode
