#pragma once

#include "camera/camera_services.h"
#include "camera/detect/basedetect.h"

namespace kelsa {

/// The platform's detector, not yet initialised: the host's camera on Android and iOS; on the desktop the
/// local camera or, when that does not open, the replay of an image sequence; null elsewhere. The entry
/// object asks once and keeps the result as its `videodecet`.
[[nodiscard]] std::unique_ptr<basedetect> chooseVideoDetector(CameraServices& services);

}  // namespace kelsa
