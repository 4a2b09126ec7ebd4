#pragma once

#include <string>

#include "engine/core/core.h"
#include "host/vision.h"

namespace kelsa::desktop {

/// Keeps OpenCV and FFmpeg off the terminal; a capture reports its failures to the log. It changes the
/// environment, so call it before any thread starts.
void silenceVideoLibraries();

/// A capture of `source`, which is one of:
/// - empty: the device that Open is asked for;
/// - a number, or "/dev/video" and a number: that device;
/// - a PNG or JPEG picture, which comes anew 30 times a second;
/// - a video file, which loops. It follows the core's clock, but skips no frame.
///
/// A file that does not open logs an error that names it.
[[nodiscard]] std::unique_ptr<host::CameraCapture> makeCapture(const engine::Core& core,
                                                               const std::string& source);

}  // namespace kelsa::desktop
