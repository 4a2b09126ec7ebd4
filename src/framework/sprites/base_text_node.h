#pragma once

#include "framework/nodes/text_node.h"
#include "framework/sprites/node_utils.h"

namespace kelsa {

/// Makes a glyph node behave like a sprite: in its place, its layer and its batching.
template <class Base>
class SpriteText : public Base {
 public:
  /// Sets z to 0, also in the caller's vector.
  void SetLocalPosition(Vec3& pos) {
    pos.z = 0.0F;
    Base::SetLocalPosition(pos);
  }
  void SetLocalPosition(const Vec3& pos) { Base::SetLocalPosition(pos.x, pos.y, 0.0F); }

  /// Always half a turn.
  void SetLocalRotation(std::optional<float> /*angle*/ = std::nullopt) {
    Base::SetLocalRotation(NodeUtils::turnAbout({0, 0, 1}, std::nullopt));
  }

  void SetLayer(int l) { NodeUtils::SetLayer(*this->render, layer_, l); }

 protected:
  template <class... Arguments>
  explicit SpriteText(Context& context, Arguments... arguments) : Base(context, arguments...) {
    this->render->dynamic_batch = true;
  }

 private:
  DrawLayer layer_;
};

/// One line of text among the sprites, centred on the node. Nodes with the same font share its glyphs.
class BaseTextNode : public SpriteText<dorviknode::GlyphNode> {
 public:
  explicit BaseTextNode(Context& context) : SpriteText(context) {}

  /// `size`, at most 127, and `max_width` are design pixels; the colour runs from 0 to 255. The text ends
  /// with the glyph that reaches the width. Sets the scale to the global scale.
  void CreateResource(std::string_view str, float size, Vec4 color, const std::string& font, float max_width);

  void Clear() { SetShow(false); }

  // For the owner's use; the drawing does not read them.
  std::string text;
  int align = 1;
  std::optional<std::string> font;
  int anchor = 0;
  float fontSize = 15;
  float tabSize = 0;
  float lineSpacing = 0;
  float pixelOffset = 0;
};

namespace basetextnode_new {

/// The same on a TextNode, with glyphs of its own. Prefer the other: this one sits lower than its node.
class BaseTextNode : public SpriteText<dorviknode::TextNode> {
 public:
  explicit BaseTextNode(Context& context) : SpriteText(context, "") {}

  void CreateResource(std::string_view str, float size, Vec4 color, const std::string& font, float max_width);
};

}  // namespace basetextnode_new
}  // namespace kelsa
