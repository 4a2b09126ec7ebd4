#pragma once

#include <vector>

#include "engine/core/math.h"

namespace kelsa {

/// Where the machine-learning workers get the faces that they start from.
class KeyPointSource {
 public:
  virtual ~KeyPointSource() = default;

  /// The key points of the current frame in pixels, face after face.
  [[nodiscard]] virtual std::vector<Vec2> GetPixelFacekeypointArray() = 0;
};

}  // namespace kelsa
