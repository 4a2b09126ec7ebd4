#pragma once

#include <string>

namespace kelsa::desktop {

class CommandLog;

struct DetectOptions {
  std::string source;  ///< A picture, a video or a camera's number.
  std::string output;
  std::string mask;  ///< "body", "hair", or empty for the key points.
};

struct ReplayOptions {
  std::string folder;
  std::string pattern;
  std::string annotations;  ///< An action annotation file in the folder.
  std::string output;
  int frames = 1;
};

// Both write a PNG of the source's size and return its faces as one line of JSON, in the source's pixels.
// They throw, and then write nothing.

/// Runs the desktop camera detector on the source's first frame.
[[nodiscard]] std::string runDetect(CommandLog& log, const DetectOptions& options);

/// Runs the replay detector for some frames and shows the last of them.
[[nodiscard]] std::string runReplay(CommandLog& log, const ReplayOptions& options);

}  // namespace kelsa::desktop
