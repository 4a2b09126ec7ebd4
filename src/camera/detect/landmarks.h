#pragma once

#include "camera/detect/faceinfo.h"
#include "host/vision.h"

namespace kelsa {

class Context;

/// The host's landmark detector, set to three faces. Null, with an error line, when the host has none.
[[nodiscard]] std::unique_ptr<host::DovaShell> makeLandmarkDetector(Context& context);

/// Runs the detector on a frame and returns the key points and head angles that it finds.
[[nodiscard]] Faces detectFaces(host::DovaShell& shell, const host::Frame& frame, IVec2 size);

}  // namespace kelsa
