#pragma once

#include <string>

#include "engine/core/core.h"
#include "host/vision.h"

namespace kelsa::desktop {

/// A capture of `source`, which is one of:
/// - empty: the device that Open is asked for;
/// - a number, or "/dev/video" and a number: that device;
/// - a still picture, which comes anew 30 times a second;
/// - a video file, which loops. It follows the core's clock, but skips no frame.
///
/// A file that does not open logs an error that names it.
[[nodiscard]] std::unique_ptr<host::CameraCapture> makeCapture(const engine::Core& core,
                                                               const std::string& source);

}  // namespace kelsa::desktop
