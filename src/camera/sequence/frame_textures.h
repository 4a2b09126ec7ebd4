#pragma once

#include "engine/gfx/parameters.h"

namespace kelsa {

/// The picture of one frame. Either may be null.
struct FrameTextures {
  engine::TexturePtr color;
  engine::TexturePtr alpha;
};

}  // namespace kelsa
