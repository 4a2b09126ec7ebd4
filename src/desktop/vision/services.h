#pragma once

#include "desktop/vision/face_tracker.h"

// The desktop's versions of the host's image analysis. The tracker outlives them. None reads a model from the
// path that it is given.
namespace kelsa::desktop {

[[nodiscard]] std::unique_ptr<host::DovaShell> makeDovaShell(FaceTracker& tracker);

/// Its masks are 128 pixels wide.
[[nodiscard]] std::unique_ptr<host::SegmentationShell> makeSegmentationShell(FaceTracker& tracker);

/// For iris points and hair masks. Init fails for every other type.
[[nodiscard]] std::unique_ptr<host::MachinelearningService> makeMachinelearningService();

}  // namespace kelsa::desktop
