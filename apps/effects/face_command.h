#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelsa::desktop {

class CommandLog;

struct FaceOptions {
  std::string input;
  std::string output;
  std::vector<std::string> levels;  ///< Such as "TF_EYE=60".
  std::optional<double> quad;       ///< The level of the quad face lifting, to use in their place.
};

/// Reshapes the faces of a picture and writes a PNG of its size. It throws, and then writes nothing.
void runFace(CommandLog& log, const FaceOptions& options);

}  // namespace kelsa::desktop
