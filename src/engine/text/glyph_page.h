#pragma once

#include <optional>

#include "engine/gfx/texture.h"
#include "engine/text/font.h"

namespace kelsa::engine {

/// A square texture that fills with glyphs, row by row.
class GlyphPage {
 public:
  explicit GlyphPage(int side);

  /// The glyph with its place in the texture; nothing when there is no room.
  [[nodiscard]] std::optional<Glyph> add(const GlyphImage& image);

  [[nodiscard]] const TextureStream& pixels() const { return *pixels_; }
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }

 private:
  std::shared_ptr<TextureStream> pixels_;
  TexturePtr texture_;
  IVec2 pen_{};
  int next_row_ = 0;
};

}  // namespace kelsa::engine
