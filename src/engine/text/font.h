#pragma once

#include <memory>
#include <string>

#include "engine/gfx/texture_stream.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace kelsa::engine {

/// A glyph's picture is a signed distance field: 128 on its edge, 255 this many texels inside, 0 as far
/// outside. shaders/text.shader has the same number.
inline constexpr int kGlyphSpread = 8;

struct GlyphStyle {
  IVec2 size{};  ///< Texels to the em, across and up.
  bool bold = false;
  bool italic = false;
  bool whole_line = false;  ///< Gives every box the font's full height.
};

/// In texels. The box covers the ink and the advance, so boxes set side by side are spaced like type.
struct Glyph {
  Vec2 size{};
  Vec2 begin{};  ///< The box's left edge from the pen, and its top above the baseline.
  Vec4 uv{};     ///< Left, top, right and bottom of the box in the texture.
  bool blank = false;

  /// The box with its left edge at `left`, on a baseline; y is up.
  [[nodiscard]] Rect boxFrom(float left, float baseline) const {
    const Vec2 corner(left, baseline + begin.y - size.y);
    return {corner, corner + size};
  }
};

struct GlyphImage {
  Glyph glyph;          ///< Without `uv`.
  TextureStream field;  ///< L8: the box with kGlyphSpread texels on every side.
};

/// A font file.
class Font {
 public:
  /// Throws ResourceError.
  Font(const FileSystem& files, std::string path);

  /// A character that the font lacks gives its "missing" glyph. Throws ResourceError.
  [[nodiscard]] GlyphImage rasterise(char32_t code, const GlyphStyle& style);

 private:
  struct Close {
    void operator()(FT_LibraryRec_* library) const;
  };

  void check(int error, std::string_view what) const;

  std::string path_;
  std::string bytes_;
  std::unique_ptr<FT_LibraryRec_, Close> library_;
  FT_FaceRec_* face_ = nullptr;  ///< The library's, reading from `bytes_`.
};

}  // namespace kelsa::engine
