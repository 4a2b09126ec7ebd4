#pragma once

#include "engine/text/text_set.h"
#include "framework/nodes/glyph_node.h"

namespace kelsa::dorviknode {

/// One line of text from a font file, centred on the node. Sizes are the glyphs' units, two to a pixel.
class TextNode : public GlyphNode {
 public:
  static constexpr char materialPath[] = "comm:documents/material/font.material";

  TextNode(Context& context, std::string fontPath) : GlyphNode(context), fontPath(std::move(fontPath)) {}

  /// The text ends with the glyph that reaches `maxWidth`; if the first one is wider, nothing changes.
  /// Colours run from 0 to 1, and an outline is at most 6 units strong.
  void CreateResource(std::string_view str, float fontSize, std::optional<Vec4> color, float maxWidth,
                      float wordSpace = 0, bool bold = false, bool italic = false, float outlineStrength = 0,
                      Vec4 outlineColor = {0, 0, 0, 1});

  /// Releases the last string from the glyph set. What is on screen stays.
  void Clear();

  std::string fontPath;  ///< Read by the first CreateResource.
  std::optional<engine::TextSetEntity> textentity;
  int stringid = 0;
};

}  // namespace kelsa::dorviknode
