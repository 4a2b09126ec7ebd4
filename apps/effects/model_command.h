#pragma once

#include <optional>
#include <string>

namespace kelsa::desktop {

class CommandLog;

struct ModelOptions {
  std::string folder;
  std::string output;
  int frame = 0;
  bool toon = false;
  std::optional<std::string> retarget;
};

/// Draws the model, framed by its box and lit, and writes a PNG. Throws, and then writes nothing.
void runModel(CommandLog& log, const ModelOptions& options);

}  // namespace kelsa::desktop
