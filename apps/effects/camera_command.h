#pragma once

#include <string>

namespace kelsa::desktop {

class CommandLog;

struct CameraOptions {
  std::string source;  ///< See makeCapture. When empty: the first camera or, without one, the drawn face.
  std::string effect;  ///< The sample effect when empty.
  std::string platform = "windows";  ///< Or "android".
  std::string output;                ///< A window opens when empty.
  int frames = 1;                    ///< Before the output is written, at 30 a second.
};

/// Runs the camera-effect entry at the size of its source. Throws when the source or the effect does not
/// load.
void runCamera(CommandLog& log, const CameraOptions& options);

}  // namespace kelsa::desktop
