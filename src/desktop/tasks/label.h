#pragma once

#include <string>

#include "engine/gfx/texture_stream.h"

namespace kelsa::desktop {

enum class Alignment { Left = 1, Center = 2, Right = 3 };

struct Label {
  std::string text;  ///< UTF-8
  std::string font;  ///< Like "DejaVu Serif Italic"; the default face when no such family is installed.
  double size = 0;   ///< Pixels.
  int width = 0;
  Alignment alignment = Alignment::Left;
  bool single_line = true;  ///< Ends in an ellipsis at the width, where it would otherwise wrap.
  Vec4 color{0, 0, 0, 1};
};

/// A picture of the label's width and as high as its lines. Throws std::runtime_error when it is too large.
[[nodiscard]] engine::TextureStream renderLabel(const Label& label);

}  // namespace kelsa::desktop
