#pragma once

#include "apps/effects/camera_command.h"
#include "apps/effects/offscreen_host.h"

namespace kelsa {
class denoise_test;
}

namespace kelsa::desktop {

/// What the options come to on this machine: the platform, the camera and the screen's size. Throws when a
/// source that they name does not open.
[[nodiscard]] OffscreenSettings cameraSettings(CommandLog& log, const CameraOptions& options);

/// Runs the camera-effect entry as the platform's host would. A phone's host owns the camera's texture and
/// the frame buffer, and loads the effect itself.
class CameraHost {
 public:
  /// An empty `effect` is the sample. Throws when it does not load.
  CameraHost(CommandLog& log, OffscreenSettings settings, const std::string& effect);

  /// One frame's logic. Throws when it has logged an error.
  void step(double seconds = OffscreenHost::kFrameSeconds);
  /// A press in the next frame, in pixels from the top-left corner.
  void press(Vec2 pixel);
  /// Draws a frame and gives what it was drawn into.
  [[nodiscard]] engine::RenderTargetEntity& draw();

  [[nodiscard]] OffscreenHost& host() { return host_; }
  [[nodiscard]] denoise_test& entry() { return *entry_; }

 private:
  [[nodiscard]] OffscreenSettings withEntry(CommandLog& log, OffscreenSettings settings);
  void attachPhone();

  denoise_test* entry_ = nullptr;
  OffscreenHost host_;
  std::optional<engine::RenderTargetEntity> phone_screen_;
};

}  // namespace kelsa::desktop
