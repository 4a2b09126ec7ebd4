/*
 * Turns a string into glyphs through a font's glyph set, lays them out from left to right as one
 * mesh, and passes that mesh and the glyph texture to the base class. An outline, if asked for, is
 * a pass of its own added before the fill pass.
 */
#include "framework/nodes/text_node.h"

namespace kelsa::dorviknode {
namespace {

struct Line {
  float baseline;
  float max_width;
  float spacing;
};

GlyphMesh layOut(const std::vector<engine::Glyph>& glyphs, const Line& line, Vec4 color) {
  float width = 0;
  for (const engine::Glyph& glyph : glyphs) width += glyph.size.x;

  GlyphMesh mesh;
  const float start = -width / 2;
  Vec2 pen(start, line.baseline);
  for (const engine::Glyph& glyph : glyphs) {
    // A blank glyph adds no quad but still moves the pen.
    if (!glyph.blank) mesh.add(glyph.boxFrom(pen.x + glyph.begin.x, pen.y), glyph.uv, color);
    pen.x += glyph.size.x + line.spacing;
    // Tested after the glyph is placed, so the one that reaches the limit is kept: with max_width
    // 50 and steps of 20 the pen stands at 20, 40 and 60, and the third glyph is the last.
    if (pen.x >= start + line.max_width) break;
  }
  return mesh;
}

}  // namespace

void TextNode::CreateResource(std::string_view str, float fontSize, std::optional<Vec4> color, float maxWidth,
                              float wordSpace, bool bold, bool italic, float outlineStrength,
                              Vec4 outlineColor) {
  if (!textentity) textentity.emplace(context_.log, context_.core.files, fontPath);
  stringid = textentity->InsertString(str);
  const engine::Text text = textentity->GetText(stringid, Vec2(fontSize), bold, italic);
  const auto& glyphs = text.GetGlyphList();
  if (!glyphs.empty() && glyphs.front().size.x > maxWidth) return;

  if (outlineStrength != 0) addPass(materialPath, outlineColor, outlineStrength);
  addPass(materialPath);
  createMesh(layOut(glyphs, {-fontSize / 2, maxWidth, wordSpace}, color.value_or(Vec4(0, 0, 0, 1))),
             text.GetTextureEntity());
}

void TextNode::Clear() {
  if (textentity) textentity->ReleaseText(stringid);
}

}  // namespace kelsa::dorviknode
