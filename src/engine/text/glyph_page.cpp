/*
 * Packs glyph fields into a square texture in rows from the top left, and never moves or removes
 * one.
 */
#include "engine/text/glyph_page.h"

#include <cstring>

namespace kelsa::engine {

GlyphPage::GlyphPage(int side)
    : pixels_(std::make_shared<TextureStream>(IVec2(side), PixelFormat::L8)),
      texture_(std::make_shared<TextureEntity>(pixels_)) {}

std::optional<Glyph> GlyphPage::add(const GlyphImage& image) {
  const IVec2 size = image.field.size;
  const int side = pixels_->size.x;
  // On a side of 512, a field 36 wide does not fit at x = 490 and starts the next row.
  const IVec2 corner = pen_.x + size.x <= side ? pen_ : IVec2(0, next_row_);
  if (corner.x + size.x > side || corner.y + size.y > side) return std::nullopt;

  for (int y = 0; y < size.y; ++y)
    std::memcpy(pixels_->at(corner.x, corner.y + y), image.field.at(0, y), size.x);
  texture_->SubstituteTextureBuffer(pixels_);
  pen_ = {corner.x + size.x, corner.y};
  next_row_ = std::max(next_row_, corner.y + size.y);

  Glyph glyph = image.glyph;
  // Leaves out the margin: a 36 by 46 field at (0, 0) on a side of 512 gives (8, 8, 28, 38) / 512.
  glyph.uv = Vec4(corner + kGlyphSpread, corner + size - kGlyphSpread) / static_cast<float>(side);
  return glyph;
}

}  // namespace kelsa::engine
