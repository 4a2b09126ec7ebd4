/*
 * Turns one character of a font file into a signed distance field and its box. The constructor
 * opens a FreeType face on the file's bytes; `rasterise` then loads, styles and renders the glyph
 * twice in the face's single slot, first to measure the ink and then to get the field. Each step
 * overwrites the slot, so their order matters.
 */
#include "engine/text/font.h"

#include <algorithm>
#include <cstring>

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>
#include <freetype/ftsynth.h>

#include "engine/core/file_system.h"
#include "engine/core/resource_error.h"

namespace kelsa::engine {
namespace {

// Edges in texels from the pen on the baseline, y up.
struct Edges {
  int left, right, top, bottom;
};

// Rounds 26.6 fixed point to the nearest texel: 100 is 1.56 texels and gives (100 + 32) >> 6 = 2.
int texels(FT_Pos sixty_fourths) {
  return static_cast<int>((sixty_fourths + 32) >> 6);
}

Edges edgesOf(const FT_GlyphSlotRec& slot) {
  return {slot.bitmap_left, slot.bitmap_left + static_cast<int>(slot.bitmap.width), slot.bitmap_top,
          slot.bitmap_top - static_cast<int>(slot.bitmap.rows)};
}

Edges boxOf(const FT_FaceRec& face, const GlyphStyle& style) {
  const Edges ink = edgesOf(*face.glyph);
  Edges box{std::min(ink.left, 0), std::max(ink.right, texels(face.glyph->advance.x)), ink.top, ink.bottom};
  if (style.whole_line) {
    box.top = texels(face.size->metrics.ascender);
    box.bottom = texels(face.size->metrics.descender);
  } else if (ink.top > ink.bottom) {
    // Room for the smooth edge.
    ++box.top;
    --box.bottom;
  }
  return box;
}

void copyField(const FT_GlyphSlotRec& slot, const Edges& box, TextureStream& field) {
  const Edges from = edgesOf(slot);
  // The rendered field already reaches kGlyphSpread past the ink. Ink at 2 in a box from 0 gives
  // from.left = -6 and corner.x = -6 - 0 + 8 = 2. Ink that rises above a `whole_line` box can make
  // corner.y negative, so the copy is clipped.
  const IVec2 corner(from.left - box.left + kGlyphSpread, box.top - from.top + kGlyphSpread);
  const IVec2 begin = glm::max(corner, 0);
  const IVec2 end = glm::min(corner + IVec2(slot.bitmap.width, slot.bitmap.rows), field.size);
  // Without the test on x, an empty overlap would give memcpy a negative length, which converts to
  // a huge one.
  for (int y = begin.y; y < end.y && begin.x < end.x; ++y) {
    const unsigned char* row = slot.bitmap.buffer + std::ptrdiff_t{y - corner.y} * slot.bitmap.pitch;
    std::memcpy(field.at(begin.x, y), row + (begin.x - corner.x), end.x - begin.x);
  }
}

}  // namespace

// Frees the face too, so `face_` needs no release of its own. `bytes_` is declared before
// `library_` and so outlives it.
void Font::Close::operator()(FT_LibraryRec_* library) const {
  FT_Done_FreeType(library);
}

Font::Font(const FileSystem& files, std::string path)
    : path_(std::move(path)), bytes_(files.ReadFile(path_).value_or("")) {
  FT_Library library = nullptr;
  check(FT_Init_FreeType(&library), "FreeType does not start");
  library_.reset(library);
  check(FT_Property_Set(library, "bsdf", "spread", &kGlyphSpread), "FreeType makes no distance fields");
  // The face reads `bytes_` in place. A file that could not be read has left them empty and is
  // refused here.
  check(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face_),
        "not a readable font");
}

GlyphImage Font::rasterise(char32_t code, const GlyphStyle& style) {
  check(FT_Set_Pixel_Sizes(face_, style.size.x, style.size.y), "the font does not scale");
  check(FT_Load_Char(face_, code, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING), "a glyph does not load");
  FT_GlyphSlot slot = face_->glyph;
  if (style.bold) FT_GlyphSlot_Embolden(slot);
  if (style.italic) FT_GlyphSlot_Oblique(slot);
  // By way of a bitmap, since the direct way fails where contours overlap.
  check(FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL), "a glyph does not render");

  // Measured before the second render, which widens the slot's bitmap by the spread.
  const Edges box = boxOf(*face_, style);
  const IVec2 size = glm::max(IVec2(box.right - box.left, box.top - box.bottom), 0);
  check(std::max(size.x, size.y) > kMaxTextureSide / 4, "a glyph is too large");
  const bool blank = slot->bitmap.width == 0 || slot->bitmap.rows == 0;
  GlyphImage image{{.size = size, .begin = {box.left, box.top}, .blank = blank},
                   TextureStream(size + 2 * kGlyphSpread, PixelFormat::L8)};
  if (!blank) {
    check(FT_Render_Glyph(slot, FT_RENDER_MODE_SDF), "a glyph gives no distance field");
    copyField(*slot, box, image.field);
  }
  return image;
}

void Font::check(int error, std::string_view what) const {
  if (error) throw ResourceError(fmt::format("{}: {}", path_, what));
}

}  // namespace kelsa::engine
