#pragma once

#include <optional>

#include "desktop/vision/face_shape.h"
#include "engine/core/log.h"

namespace kelsa::desktop {

/// Finds the faces of a frame once, however many components ask. The model loads on first use.
class FaceTracker {
 public:
  explicit FaceTracker(Log& log) : log_(log) {}

  /// The `limit` surest faces, from left to right so that each person keeps their number.
  [[nodiscard]] std::vector<KeyPoints> facesIn(const host::Frame& frame, int limit);

 private:
  [[nodiscard]] std::vector<KeyPoints> detect(const engine::TextureStream& frame);

  Log& log_;
  bool tried_model_ = false;
  std::optional<FaceFinder> finder_;
  host::Frame last_frame_;
  std::vector<KeyPoints> last_faces_;
};

}  // namespace kelsa::desktop
