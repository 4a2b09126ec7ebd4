#pragma once

#include "apps/effects/offscreen_host.h"
#include "camera/detect/camera_detector.h"
#include "framework/nodes/camera_node.h"

namespace kelsa::desktop {

/// A desktop host with a main camera and the services that a detector needs.
class Studio {
 public:
  /// `source` is what the camera shows; see makeCapture.
  Studio(CommandLog& log, const std::string& source);

  /// Gives the screen that size and starts the services.
  void start(IVec2 size);
  /// Starts at the source's size, with the camera detector. Throws when the source does not open.
  basedetect& startCamera();

  OffscreenHost host;
  dorviknode::CameraNode maincamera;
  CameraServices services;

 private:
  std::string source_;
  std::optional<windowsvideodetect_camera> detector_;
};

/// The size of a source's frames, which the render queue needs before a detector can tell it. Nothing when
/// the source does not open.
[[nodiscard]] std::optional<IVec2> sourceSize(const engine::Core& core, const std::string& source);

}  // namespace kelsa::desktop
