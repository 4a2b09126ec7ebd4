#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace kelsa {

/// The screen and the design it is scaled from. Read the fields at every use: a resize changes them.
struct BaseConstants {
  explicit BaseConstants(Log& log) : is_debug(log.is_debug) {}

  void updateWindowSize(int width, int height) {
    screenwidth = width;
    screenhight = height;
    globalscale = static_cast<double>(width) / designwidth;
    globalscale_set = true;
  }

  /// Design pixels to screen pixels.
  [[nodiscard]] double gScale(double n) const { return n * globalscale; }
  [[nodiscard]] Vec3 vec3(double x, double y, double z) const { return {gScale(x), gScale(y), gScale(z)}; }

  bool& is_debug;  ///< The log's own switch.
  int designwidth = 720;
  int screenwidth = 720;
  int screenhight = 1700;
  double globalscale = 1;  ///< Stays 1, whatever the design width, until the window's size is known.
  bool globalscale_set = false;

  std::string spritematerial = "comm:documents/material/sprite.material";
  std::string spritepixelmaterial = "comm:documents/material/sprite_pixel.material";
  std::string spriteaddmaterial = "comm:documents/material/sprite_add.material";
  std::string fontmaterial = "comm:documents/material/font.material";
};

}  // namespace kelsa
