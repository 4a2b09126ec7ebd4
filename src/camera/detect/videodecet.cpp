/*
 * Picks the detector by platform and, on Windows, by whether a camera opens.
 */
#include "camera/detect/videodecet.h"

#include "camera/detect/android_detector.h"
#include "camera/detect/camera_detector.h"
#include "camera/detect/replay_detector.h"

namespace kelsa {

std::unique_ptr<basedetect> chooseVideoDetector(CameraServices& services) {
  switch (services.context.core.platform) {
    case Platform::Android:
    case Platform::Ios:
      return std::make_unique<androidvideodetect>(services);
    case Platform::Windows:
      // The pointer's scope is this if statement, so a detector whose camera did not open is
      // destroyed before the replaying one is made.
      if (auto camera = std::make_unique<windowsvideodetect_camera>(services); camera->TryOpenCamera())
        return camera;
      return std::make_unique<windowsvideodetect_file>(services);
    case Platform::Other:
      break;
  }
  return nullptr;
}

}  // namespace kelsa
