#pragma once

#include <memory>

#include "framework/sprites/base_image_node.h"
#include "ludo/view/stage.h"

namespace kelsa::ludo {

/// The puff that grows for a moment where a chessman lands.
class ShadowPoint {
 public:
  ShadowPoint(Stage stage, playercolor color);

  /// Starts over at `pos`.
  void Active(Vec2 pos);
  void Update(double def);
  void rescale(float ratio);

 private:
  std::unique_ptr<BaseImageNode> sprite_;
  float originalscale_;
  std::optional<double> cumtime_;  ///< While it is active.
};

}  // namespace kelsa::ludo
