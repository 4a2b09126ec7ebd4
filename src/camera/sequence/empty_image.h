#pragma once

#include "engine/gfx/texture.h"

namespace kelsa {

/// The transparent picture that a sequence shows while it has no frame.
class emptyimage {
 public:
  void Initialize() {
    image_ = std::make_shared<engine::TextureEntity>(
        std::make_shared<engine::TextureStream>(IVec2(4, 1), engine::PixelFormat::R8G8B8A8));
  }

  /// Made on the spot when Initialize has not run.
  [[nodiscard]] const engine::TexturePtr& GetImage() {
    if (!image_) Initialize();
    return image_;
  }

 private:
  engine::TexturePtr image_;
};

}  // namespace kelsa
