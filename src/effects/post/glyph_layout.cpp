/*
 * Places the glyphs of a text in view units and turns them into an indexed mesh. layOutText pairs
 * each line with the setting of the same index, and appendLine sets the line's glyphs one after
 * another and then moves them together. glyphMesh makes two triangles of each glyph.
 */
#include "effects/post/glyph_layout.h"

#include <algorithm>

#include "framework/utility.h"

namespace kelsa::glyph {
namespace {

void appendLine(std::string_view line, const LineSetting& setting, const Mapping& mapping,
                std::vector<Glyph>& glyphs) {
  const std::size_t first = glyphs.size();
  Vec2 pen(0);
  Rect box;
  for (const unsigned char byte : line) {
    const auto& cell = mapping.map[byte];
    // A byte without a cell leaves the pen where it is, so it takes up no room.
    if (!cell) continue;
    Rect rect;
    rect.AddPoint(setting.size.x, setting.size.y);
    rect.OffsetBy(pen.x, pen.y);
    box.AddRect(rect);
    glyphs.push_back({rect, *cell});
    // The pen moves by the spacing alone; the glyph's size plays no part.
    pen += setting.spacing;
  }
  const Vec2 min(box.x1, box.y1), max(box.x2, box.y2);
  const Vec2 shift = setting.offset - ((max - min) * setting.anchor - min);
  // The glyphs before `first` belong to earlier lines, which are already in place.
  for (Glyph& glyph : std::span(glyphs).subspan(first)) glyph.rect.OffsetBy(shift.x, shift.y);
}

}  // namespace

void Rect::AddPoint(float x, float y) {
  *this = {std::min(x1, x), std::min(y1, y), std::max(x2, x), std::max(y2, y)};
}

// Two opposite corners are enough, since AddPoint widens each axis by itself.
void Rect::AddRect(const Rect& rect) {
  AddPoint(rect.x1, rect.y1);
  AddPoint(rect.x2, rect.y2);
}

void Rect::OffsetBy(float x, float y) {
  *this = {x1 + x, y1 + y, x2 + x, y2 + y};
}

std::vector<Glyph> layOutText(std::string_view text, std::span<const LineSetting> settings,
                              const Mapping& mapping) {
  const std::vector<std::string> lines = string::split(text, "\n");
  std::vector<Glyph> glyphs;
  // A line without a setting is not drawn: three lines with two settings show the first two.
  for (std::size_t i = 0; i < std::min(lines.size(), settings.size()); ++i)
    appendLine(lines[i], settings[i], mapping, glyphs);
  return glyphs;
}

engine::RenderObjectMeshMetadate glyphMesh(std::span<const Glyph> glyphs, IVec2 grid) {
  using namespace engine::ShaderEntity;
  engine::VertexStream vertices;
  engine::IndicesStream indices;
  vertices.SetVertexType(ATTRIBUTE_POSITION, 4);
  vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  for (const auto& [rect, cell] : glyphs) {
    const auto b = static_cast<std::uint32_t>(vertices.size());
    // Both triangles share the edge from b + 1 to b + 2. The numbers rely on the corner order
    // below: top left, bottom left, top right, bottom right.
    indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    for (const IVec2 corner : {IVec2(0, 0), IVec2(0, 1), IVec2(1, 0), IVec2(1, 1)}) {
      vertices.PushVertexData(ATTRIBUTE_POSITION,
                              Vec2(corner.x ? rect.x2 : rect.x1, corner.y ? rect.y2 : rect.y1));
      // Cell (1, 0) of a 4 x 2 grid covers 0.25 to 0.5 across and 0 to 0.5 down. Both sides become
      // floats first, as whole-number division would lose the fractions.
      vertices.PushVertexData(ATTRIBUTE_COORDNATE0, Vec2(cell + corner) / Vec2(grid));
    }
  }
  return {.vertices = std::move(vertices), .indices = std::move(indices)};
}

}  // namespace kelsa::glyph
