#pragma once

#include <memory>

#include "framework/sprites/base_image_node.h"
#include "ludo/view/stage.h"

namespace kelsa::ludo {

/// One of the faces along the bottom of the screen with which a developer chooses the roll.
class Dice {
 public:
  /// `num` is 1 to 6; `r` is the row, from the bottom.
  Dice(Stage stage, int num, int r = 1);

  [[nodiscard]] bool isSelected(Vec2 pt) const { return bind_.contains(pt); }

 private:
  std::unique_ptr<BaseImageNode> sprite_;
  Rect bind_;
};

}  // namespace kelsa::ludo
