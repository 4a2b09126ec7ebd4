/*
 * Keeps the faces of the last frame, known by its pointer, so that asking again costs a copy, a
 * cut and a sort.
 */
#include "desktop/vision/face_tracker.h"

#include <algorithm>
#include <utility>

#include "desktop/vision/images.h"
#include "engine/core/guarded.h"

namespace kelsa::desktop {

std::vector<KeyPoints> FaceTracker::facesIn(const host::Frame& frame, int limit) {
  if (!frame || frame->bytes.empty()) return {};
  if (frame != last_frame_) {
    last_faces_ = detect(*frame);
    last_frame_ = frame;
  }
  std::vector<KeyPoints> faces = last_faces_;
  // Cut before the sort, while the surest are still first; a negative limit gives none.
  faces.resize(std::clamp<std::ptrdiff_t>(limit, 0, std::ssize(faces)));
  std::ranges::sort(faces, {}, [](const KeyPoints& face) { return face[kChin].x; });
  return faces;
}

std::vector<KeyPoints> FaceTracker::detect(const engine::TextureStream& frame) {
  // The flag is set before the load, so a failed load is not repeated and later frames give no
  // faces.
  if (!std::exchange(tried_model_, true)) runRefusing(log_, "face detection", [this] { finder_.emplace(); });
  if (!finder_) return {};
  const engine::TextureStream gray = toGray(frame);
  const GrayView view{gray.bytes.data(), gray.size};
  std::vector<KeyPoints> faces;
  for (const Landmarks68& landmarks : finder_->find(view))
    placePupils(faces.emplace_back(widen(landmarks)), view);
  return faces;
}

}  // namespace kelsa::desktop
