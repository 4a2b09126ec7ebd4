#pragma once

#include <cstdint>
#include <vector>

#include "camera/detect/faceinfo.h"

namespace kelsa {

namespace dorviknode {
class CameraNode;
}

/// A head's place in the world. The default is that of a person without a face.
struct HeadPosture {
  Vec3 position{0, 0, -1};
  Quat rotation = kNoRotation;
};

class PostureEstimator {
 public:
  virtual ~PostureEstimator() = default;

  /// Each person scope calls it in each tick.
  virtual void Update(const Faces& faces, const dorviknode::CameraNode& camera) = 0;
  /// One for each face of the last Update, in their order.
  [[nodiscard]] virtual const std::vector<HeadPosture>& GetPostures() const = 0;
  /// What an Update costs for each face, in node visits of a tick's budget: about 30 us on the desktop.
  [[nodiscard]] virtual std::int64_t visitsPerFace() const { return 1000; }
};

}  // namespace kelsa
