#pragma once

#include <string>

#include "engine/core/file_system.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa::desktop {

struct Avatar {
  std::string url;  ///< A local file or a file: URL. The desktop host stays off the network.
  int size = 0;     ///< 0 keeps the shorter side of the image.
  double radius = 0;
};

/// The middle square of the image, scaled and with rounded corners. Throws std::runtime_error.
[[nodiscard]] engine::TextureStream renderAvatar(const engine::FileSystem& files, const Avatar& avatar);

}  // namespace kelsa::desktop
