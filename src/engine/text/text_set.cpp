/*
 * Keeps strings by id and lays each out on demand with all its glyphs on one texture. `GetText`
 * tries the open page first and otherwise starts a new one; a glyph already on the page is reused
 * by character and style. Strings own their page while `open_page_` only watches it, so a page
 * goes with its last string.
 */
#include "engine/text/text_set.h"

#include <cmath>

#include "engine/core/guarded.h"
#include "engine/core/resource_error.h"
#include "engine/text/utf8.h"

namespace kelsa::engine {
namespace {

constexpr int kPageSide = 512;

// A NaN becomes 1, as do 0 and negative sizes, because fmax returns its other argument; 300
// becomes 254.
int fontSize(float size) {
  return static_cast<int>(std::lround(std::fmin(std::fmax(size, 1), TextSetEntity::kMaxFontSize)));
}

}  // namespace

TextSetEntity::TextSetEntity(Log& log, const FileSystem& files, const std::string& font_path) : log_(log) {
  runRefusing(log, "loading a font", [&] { font_ = std::make_unique<Font>(files, font_path); });
}

int TextSetEntity::InsertString(std::string_view text) {
  strings_[++last_id_] = {decodeLine(text)};
  return last_id_;
}

Text TextSetEntity::GetText(int id, Vec2 size, bool bold, bool italic) {
  const auto found = strings_.find(id);
  if (!font_ || found == strings_.end()) return {};
  const GlyphStyle style{{fontSize(size.x), fontSize(size.y > 0 ? size.y : size.x)}, bold, italic};
  Text text;
  runRefusing(log_, "laying out a text", [&] { text = layOut(found->second, style); });
  return text;
}

// A string that overflows the open page starts a new one, as large as it takes.
Text TextSetEntity::layOut(String& string, const GlyphStyle& style) {
  // A string laid out before may leave its former page here for the open one.
  string.page = open_page_.lock();
  std::optional<Text> text = string.page ? layOutOn(*string.page, string, style) : std::nullopt;
  // Each new page starts again from the first character, with sides of 512, 1024 and so on.
  for (int side = kPageSide; !text; side *= 2) {
    if (side > kMaxTextureSide) throw ResourceError("its glyphs do not fit one texture");
    string.page = std::make_shared<Page>(Page{GlyphPage(side)});
    text = layOutOn(*string.page, string, style);
  }
  open_page_ = string.page;
  return *std::move(text);
}

std::optional<Text> TextSetEntity::layOutOn(Page& page, const String& string, const GlyphStyle& style) {
  std::vector<Glyph> glyphs;
  for (const char32_t code : string.characters) {
    const std::tuple key(code, style.size.x, style.size.y, style.bold, style.italic);
    auto found = page.glyphs.find(key);
    if (found == page.glyphs.end()) {
      const auto glyph = page.atlas.add(font_->rasterise(code, style));
      // Glyphs added before the page ran full stay cached there for other strings.
      if (!glyph) return std::nullopt;
      found = page.glyphs.emplace(key, *glyph).first;
    }
    glyphs.push_back(found->second);
  }
  return Text(std::move(glyphs), page.atlas.texture());
}

}  // namespace kelsa::engine
