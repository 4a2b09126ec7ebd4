#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/file_system.h"
#include "engine/text/glyph_page.h"

namespace kelsa::engine {

/// The glyphs of a string, one for each character, all on one texture.
class Text {
 public:
  Text() = default;
  Text(std::vector<Glyph> glyphs, TexturePtr texture)
      : glyphs_(std::move(glyphs)), texture_(std::move(texture)) {}

  [[nodiscard]] const std::vector<Glyph>& GetGlyphList() const { return glyphs_; }
  [[nodiscard]] const TexturePtr& GetTextureEntity() const { return texture_; }

 private:
  std::vector<Glyph> glyphs_;
  TexturePtr texture_;
};

/// The glyphs of one font, made as strings need them. There is no shaping and no other font to fall back on:
/// for that, the host renders text.
class TextSetEntity {
 public:
  static constexpr int kMaxFontSize = 254;

  /// A font that does not load gives an error line, and then texts without glyphs.
  TextSetEntity(Log& log, const FileSystem& files, const std::string& font_path);

  /// Returns the id of the UTF-8 text.
  [[nodiscard]] int InsertString(std::string_view text);

  /// `size` is texels to the em, at most kMaxFontSize; a height of 0 is the width. An id that is unknown or
  /// was released has no glyphs.
  [[nodiscard]] Text GetText(int id, Vec2 size, bool bold, bool italic);

  /// Forgets the string. Glyphs go when no string has their page, and the texture when nobody draws it.
  void ReleaseText(int id) { strings_.erase(id); }

 private:
  struct Page {
    GlyphPage atlas;
    std::map<std::tuple<char32_t, int, int, bool, bool>, Glyph> glyphs;
  };

  struct String {
    std::u32string characters;
    std::shared_ptr<Page> page;
  };

  [[nodiscard]] Text layOut(String& string, const GlyphStyle& style);
  [[nodiscard]] std::optional<Text> layOutOn(Page& page, const String& string, const GlyphStyle& style);

  Log& log_;
  std::unique_ptr<Font> font_;
  std::map<int, String> strings_;
  int last_id_ = 0;
  std::weak_ptr<Page> open_page_;
};

}  // namespace kelsa::engine
