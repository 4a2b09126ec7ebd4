#pragma once

#include "camera/camera_services.h"
#include "desktop/mienlift/behavior_driver.h"
#include "desktop/mienlift/effect_config.h"
#include "desktop/mienlift/transposture.h"
#include "effects/face/effect_libraries.h"
#include "effects/face/facelift.h"

namespace kelsa::desktop {

/// The desktop's face-effect library. It reshapes faces on layer zero, so what an effect adds in front of the
/// main camera is neither distorted nor smoothed.
class mienlift final : public FaceEffectLibrary {
 public:
  static constexpr int max_head_target_count = host::max_head_target_count;

  /// Both outlive it. See BehaviorDriver for `tree_log`.
  mienlift(CameraServices& services, basedetect& detector, arbor::Runtime::LogLine tree_log = {});

  void Initialize(dorviknode::CameraNode& camera) override;
  /// Releases the effect before it, also when this one fails with an error line.
  bool LoadConfig(const std::string& path) override;
  void Update(double dt, dorviknode::CameraNode& camera) override;
  void OnResizeView(int width, int height) override;
  void ReleaseResource() override;

 private:
  void start(const EffectConfig& config);

  transposture postures_;
  CameraServices& services_;
  basedetect& detector_;
  dorviknode::CameraNode* camera_ = nullptr;
  facelift facelift_;
  BehaviorDriver driver_;
};

/// `mienlift` and `palmweave`, for the camera-effect entry. `tree_log` outlives the result.
[[nodiscard]] EffectLibraries effectLibraries(const arbor::Runtime::LogLine& tree_log = {});

}  // namespace kelsa::desktop
