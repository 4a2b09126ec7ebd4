#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace kelsa::engine::spine {

/// One picture inside an atlas image.
struct Region {
  Rect uv;      ///< From 0 to 1, with v = 0 on the image's top row.
  Vec2 size{};  ///< In skeleton units.
};

/// The content of an .atlas file; see docs/skeletons.md.
struct Atlas {
  /// `file` is the resource path the text came from. Throws ResourceError naming the file and the key.
  static Atlas parse(std::string_view text, std::string_view file);

  std::string file;   ///< Its own resource path, for error messages.
  std::string image;  ///< A resource path.
  std::map<std::string, Region> regions;
};

}  // namespace kelsa::engine::spine
