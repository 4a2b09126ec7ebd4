/*
 * Makes a line of text in two ways: one class lays out glyphs from sets that all its nodes on an
 * engine share by font, the other passes converted arguments on to TextNode. Both turn pixels into
 * glyph units and colours from 0 to 255 into 0 to 1, then scale the node by the global scale.
 */
#include "framework/sprites/base_text_node.h"

#include <span>

#include "engine/scene/engine.h"

namespace kelsa {
namespace {

using engine::Glyph;
using engine::TextSetEntity;

// The font material draws glyphs at half their size.
constexpr float kUnitsPerPixel = 2;

// 20 pixels become 40 units; a result above the glyph set's maximum is cut to that maximum.
float glyphSize(float pixels) {
  return std::min<float>(pixels * kUnitsPerPixel, TextSetEntity::kMaxFontSize);
}

class SharedTextSets : public engine::Subsystem {
 public:
  explicit SharedTextSets(engine::Engine& engine) : engine_(engine) {}

  TextSetEntity& of(const std::string& font) {
    // A set is built only for a font not seen before. Map entries do not move when others are
    // added, so references handed out earlier stay valid.
    return sets_.try_emplace(font, engine_.log, engine_.files, font).first->second;
  }

 private:
  engine::Engine& engine_;
  std::map<std::string, TextSetEntity> sets_;
};

// The first glyph keeps no gap before it, or the line would look off centre.
float gapBefore(std::span<const Glyph> glyphs, std::size_t i) {
  return i == 0 ? 0.0F : glyphs[i].begin.x;
}

// One pass measures the line with its gaps, a second places the glyphs from minus half that
// extent. Two glyphs 30 wide with a gap of 4 measure 64, so they start at -32 and 2.
dorviknode::GlyphMesh layOut(std::span<const Glyph> glyphs, float max_width, Vec4 color) {
  Vec2 extent(0.0F);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    extent = {extent.x + gapBefore(glyphs, i) + glyphs[i].size.x, std::max(extent.y, glyphs[i].size.y)};
  }

  dorviknode::GlyphMesh mesh;
  Vec2 pen = extent * -0.5F;
  float running_width = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& glyph = glyphs[i];
    pen.x += gapBefore(glyphs, i);
    if (!glyph.blank) mesh.add(glyph.boxFrom(pen.x, pen.y), glyph.uv, color);
    pen.x += glyph.size.x;
    // Gaps do not count towards the limit, blank glyphs do. The test follows the drawing, so with
    // a limit of 50 and glyphs 30 wide the sums are 30 and 60, and two are drawn.
    running_width += glyph.size.x;
    if (running_width >= max_width) break;
  }
  return mesh;
}

}  // namespace

void BaseTextNode::CreateResource(std::string_view str, float size, Vec4 color, const std::string& font,
                                  float max_width) {
  TextSetEntity& set = context_.engine.subsystem<SharedTextSets>().of(font);
  const engine::Text line = set.GetText(set.InsertString(str), {glyphSize(size), 0}, false, false);
  addPass(context_.basedefine.fontmaterial);
  createMesh(layOut(line.GetGlyphList(), max_width * kUnitsPerPixel, color / 255.0F),
             line.GetTextureEntity());
  SetLocalScale(static_cast<float>(context_.basedefine.globalscale));
}

void basetextnode_new::BaseTextNode::CreateResource(std::string_view str, float size, Vec4 color,
                                                    const std::string& font, float max_width) {
  // Must be set before the call, since TextNode reads fontPath when it creates its glyph set.
  fontPath = font;
  TextNode::CreateResource(str, glyphSize(size), color / 255.0F, max_width * kUnitsPerPixel);
  SetLocalScale(static_cast<float>(context_.basedefine.globalscale));
}

}  // namespace kelsa
