#pragma once

#include <span>

#include "effects/post/glyph_config.h"
#include "engine/gfx/mesh.h"

namespace kelsa::glyph {

/// What 16-bit indices can address, so that a text looks the same on every device.
inline constexpr std::size_t kMaxGlyphs = 16384;

/// A rectangle that starts as the origin: (x1, y1) is its smaller corner and (x2, y2) its larger one, so in
/// view units, where y is down, (x1, y1) is the top-left corner.
struct Rect {
  void AddPoint(float x, float y);
  void AddRect(const Rect& rect);
  void OffsetBy(float x, float y);

  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Glyph {
  Rect rect;   ///< In view units.
  IVec2 cell;  ///< Column and row of the atlas.
};

/// Lays out each line that has a setting; empty lines do not count. A byte without a cell takes no room.
[[nodiscard]] std::vector<Glyph> layOutText(std::string_view text, std::span<const LineSetting> settings,
                                            const Mapping& mapping);

/// Four vertices and two triangles for each glyph.
[[nodiscard]] engine::RenderObjectMeshMetadate glyphMesh(std::span<const Glyph> glyphs, IVec2 grid);

}  // namespace kelsa::glyph
