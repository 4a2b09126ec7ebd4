/*
 * Holds the geometry and face selection that the reshaping classes share. trackedFaces picks the
 * usable faces, gather flattens their points for the material, and magnified moves a point by its
 * screenDistance from a centre.
 */
#include "effects/face/face_reshaper.h"

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "host/vision.h"

namespace kelsa {

// With 11 ids, the second face's third point is at index 13. Every id must lie within each face's
// key points, which trackedFaces ensures for the host's count.
std::vector<Vec2> LandmarkGroup::gather(std::span<faceinfo* const> faces) const {
  std::vector<Vec2> points;
  points.reserve(faces.size() * ids.size());
  for (const faceinfo* face : faces) {
    for (const int id : ids) points.emplace_back(face->GetKeypointArray()[id].vec());
  }
  return points;
}

std::vector<int> landmarkRun(int first, int last) {
  std::vector<int> ids{first};
  while (ids.back() != last) ids.push_back(ids.back() + (first < last ? 1 : -1));
  return ids;
}

FaceReshaper::Callback FaceReshaper::makeCallback() {
  // The weak pointer expires with this object, after which the callback does nothing.
  return std::make_shared<Callback::element_type>([held = std::weak_ptr(self_)] {
    if (const auto self = held.lock()) (*self)->onNewFrame();
  });
}

void FaceReshaper::measureScreen(const Context& context) {
  resolution = context.engine.GetResolution();
  aspect_ratio = static_cast<double>(resolution.y) / resolution.x;
}

std::vector<faceinfo*> FaceReshaper::trackedFaces() const {
  constexpr std::size_t kMaxFaces = 3;  // The material's arrays hold no more.
  std::vector<faceinfo*> tracked;
  if (Faces* faces = videodecet_.GetFaces()) {
    for (faceinfo& face : *faces) {
      // Incomplete faces are skipped and use up none of the three places.
      const bool whole = face.GetKeypointArray().size() >= host::kFaceKeyPoints;
      if (whole && tracked.size() < kMaxFaces) tracked.push_back(&face);
    }
  }
  return tracked;
}

double FaceReshaper::screenDistance(RelativePoint a, RelativePoint b) const {
  return glm::length((a - b) * glm::dvec2(1, aspect_ratio));
}

RelativePoint FaceReshaper::magnified(RelativePoint point, RelativePoint center, double radius) const {
  // Halfway to the rim from_rim is -0.5 and the factor 1.125. Beyond the rim the factor grows
  // again, so callers test the distance first. A radius of 0 leaves the point unchanged.
  const double from_rim = radius > 0 ? screenDistance(point, center) / radius - 1 : 0;
  return center + (1 + 0.5 * from_rim * from_rim) * (point - center);
}

}  // namespace kelsa
