#pragma once

#include <optional>
#include <vector>

#include "behavior/nodes/posture_estimator.h"
#include "engine/core/timer_system.h"
#include "fitting/one_euro_filter.h"

namespace kelsa::desktop {

/// Fits a plain head to each face's key points, and steadies the result over time.
///
/// Postures are in metres. A head's own frame starts between the eyes, with y up and z out of the face, so a
/// head that looks into an unturned camera has no rotation. The crown lies near (0, 0.12, -0.07).
class transposture final : public PostureEstimator {
 public:
  /// The timers outlive it.
  explicit transposture(const engine::TimerSystem& timers) : timers_(timers) {}

  /// The video fills the camera's view. Calling it again before time has moved on changes nothing.
  void Update(const Faces& faces, const dorviknode::CameraNode& camera) override;

  /// One for each face of the last Update, in their order. A face that fits no head has the default.
  [[nodiscard]] const std::vector<HeadPosture>& GetPostures() const override { return postures_; }

 private:
  [[nodiscard]] HeadPosture steadied(std::size_t person, HeadPosture posture);

  const engine::TimerSystem& timers_;
  std::vector<HeadPosture> postures_;
  std::vector<std::optional<fitting::oneeurofilter_tensor>> filters_;
};

}  // namespace kelsa::desktop
