#pragma once

#include "effects/face/face_reshaper.h"
#include "framework/nodes/quad_node.h"

namespace kelsa {

class renderqueue;

/// The older face reshaping: a quad on layer zero that shows the video frame with bigger eyes and a thinner
/// face. Unlike `facelift` it also moves the key points in the detector's records, each time its callback
/// runs.
class facelifting final : public dorviknode::QuadNode, public FaceReshaper {
 public:
  /// The queue outlives it.
  facelifting(Context& context, const renderqueue& queue, basedetect& detector)
      : QuadNode(context), FaceReshaper(detector), queue_(queue) {}

  /// Comes after the queue's Initialize. It starts switched off.
  void Initialize();

  /// For the detector's AddNewframeCallback. Each call makes a new function, and lets go of the one before.
  const Callback& NewframeCallback();

  /// 5 is the full effect; 0 or less is off.
  void setWarpLevel(double level) { level_ = level; }

  /// Moves a point within `radius` of `src` towards `dst`, by at most `delta`.
  WarpedPoint UpdateFaceKeypoints(RelativePoint& currentPoint, RelativePoint src, RelativePoint dst,
                                  double radius, double delta) const;
  /// Magnifies about `center`, short of the rim.
  WarpedPoint UpdateEyesKeypoints(RelativePoint& pt, RelativePoint center, double radius) const;

 private:
  void onNewFrame() override;
  void showVideo();
  void enlargeEyes(std::span<RelativePoint> points, double cof) const;
  void thinContour(std::span<RelativePoint> points, double coef) const;

  const renderqueue& queue_;
  std::vector<int> contourIdx;
  double level_ = 0;
  Callback newframecallback_;
};

}  // namespace kelsa
