#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/file_system.h"

namespace kelsa::engine {

/// A glyph's top-left corner in the atlas and its extent, in texture coordinates.
struct GlyphRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

/// The table of a ready-made atlas of distance fields; docs/nodes.md describes the file.
class SDFTextSetEntity {
 public:
  class String {
   public:
    explicit String(std::vector<GlyphRect> rects = {}) : rects_(std::move(rects)) {}
    [[nodiscard]] const std::vector<GlyphRect>& GetUVList() const { return rects_; }

   private:
    std::vector<GlyphRect> rects_;
  };

  SDFTextSetEntity(Log& log, const FileSystem& files) : log_(log), files_(files) {}

  /// A bad file gives an error line and changes nothing.
  void ReadUVInfo(const std::string& path);

  /// Replaces the string. A character that the table lacks becomes "?", or nothing if that is missing too.
  void InsertString(std::string_view text);
  [[nodiscard]] const String& GetString() const { return string_; }

 private:
  Log& log_;
  const FileSystem& files_;
  std::map<char32_t, GlyphRect> table_;
  String string_;
};

}  // namespace kelsa::engine
