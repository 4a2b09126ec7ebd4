#pragma once

#include <cstdint>

#include "engine/core/file_system.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"

namespace kelsa::engine {

/// What a host decides when it starts the engine.
struct CoreSettings {
  Platform platform = Platform::Android;
  Folders folders;
  std::uint32_t seed = 1;
};

/// The engine's services that need no graphics. The log outlives it.
class Core {
 public:
  Core(Log& log, const CoreSettings& settings)
      : log(log), platform(settings.platform), files(log, settings.folders) {}

  Log& log;
  const Platform platform;
  const FileSystem files;
};

}  // namespace kelsa::engine
