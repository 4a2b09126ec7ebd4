#pragma once

#include <span>
#include <vector>

#include "camera/detect/basedetect.h"

namespace kelsa {

/// The one material of both ways to reshape faces; docs/face.md lists what it reads.
inline constexpr char kReshapeMaterial[] = "comm:documents/material/biggereyes.material";

/// Relative key points that the material takes as one array, face after face.
struct LandmarkGroup {
  std::string_view uniform;
  std::vector<int> ids;

  [[nodiscard]] std::vector<Vec2> gather(std::span<faceinfo* const> faces) const;
};

/// The landmark ids from `first` to `last`, up or down.
[[nodiscard]] std::vector<int> landmarkRun(int first, int last);

/// What the face-lift controller and the quad face lifting share. Points are the records' relative ones.
class FaceReshaper {
 public:
  using Callback = basedetect::NewframeCallback;

  struct WarpedPoint {
    RelativePoint point;
    bool moved = false;
  };

  FaceReshaper(const FaceReshaper&) = delete;
  FaceReshaper& operator=(const FaceReshaper&) = delete;

  [[nodiscard]] static double GetVector2dLength(Vec2 vec) { return glm::length(vec); }
  [[nodiscard]] static double GetDistance(RelativePoint src, RelativePoint dst) {
    return glm::distance(src.vec(), dst.vec());
  }
  [[nodiscard]] static Vec2 arrayToVec2(RelativePoint pt) { return pt.vec(); }

  IVec2 resolution{};
  double aspect_ratio = 1;  ///< The screen's height over its width.

 protected:
  /// The detector outlives it.
  explicit FaceReshaper(basedetect& detector) : videodecet_(detector) {}
  virtual ~FaceReshaper() = default;

  virtual void onNewFrame() = 0;

  /// Calls onNewFrame for as long as this object lives.
  [[nodiscard]] Callback makeCallback();
  void measureScreen(const Context& context);
  /// The first three of the detector's faces that have all their key points.
  [[nodiscard]] std::vector<faceinfo*> trackedFaces() const;
  /// In the screen's proportions, its width being 2.
  [[nodiscard]] double screenDistance(RelativePoint a, RelativePoint b) const;
  /// Pushes a point outward by a factor that falls from 1.5 at the centre to 1 at the rim.
  [[nodiscard]] RelativePoint magnified(RelativePoint point, RelativePoint center, double radius) const;

  basedetect& videodecet_;

 private:
  std::shared_ptr<FaceReshaper*> self_ = std::make_shared<FaceReshaper*>(this);
};

}  // namespace kelsa
