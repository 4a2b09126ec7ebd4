#pragma once

#include <filesystem>
#include <string>

#include "apps/effects/command_log.h"

namespace kelsa::desktop {

struct ParticlesOptions {
  std::string file;  ///< A path on disk, or a resource path.
  std::filesystem::path output;
  int frames = 90;
};

/// Steps a particle description through the update service and saves what a camera at (0, 0, 1) then sees.
void runParticles(CommandLog& log, const ParticlesOptions& options);

}  // namespace kelsa::desktop
