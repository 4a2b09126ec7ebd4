#pragma once

#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/file_system.h"
#include "engine/core/frame_callbacks.h"
#include "engine/core/log.h"
#include "engine/core/mailbox.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/timer_system.h"

namespace kelsa::engine {

/// What a host decides when it starts the engine.
struct CoreSettings {
  Platform platform = Platform::Android;
  Folders folders;
  std::uint32_t seed = 1;
  const Clock* clock = &systemClock();
  int worker_count = 0;  ///< 0 picks a number that suits the machine
};

/// The engine's services that need no graphics. The log and the clock outlive it.
class Core {
 public:
  Core(Log& log, const CoreSettings& settings);

  /// The logic of one frame: workers' results, timers, touch callbacks, update callbacks. It draws nothing.
  void runFrame();

  /// Asks the host to stop the application.
  void Abort() { aborted_ = true; }
  [[nodiscard]] bool aborted() const { return aborted_; }

  Log& log;
  const Platform platform;
  const FileSystem files;
  const Clock& clock;
  const int worker_count;  ///< How many workers a job should be spread over; at least 1.
  TimerSystem timers;
  FrameCallbacks frame;
  Mailbox mailbox;
  Random random;
  double action_accuracy = 0.01;  ///< Seconds within which a 2D animation counts as having ended.

 private:
  bool aborted_ = false;
};

}  // namespace kelsa::engine
