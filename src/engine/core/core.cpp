/*
 * Builds the services and runs a frame's logic, with workers' results first so that timers and
 * updates already see them.
 */
#include "engine/core/core.h"

#include <algorithm>
#include <thread>

namespace kelsa::engine {
namespace {

// 4 cores give 3 workers and 16 give 8; an unknown count, reported as 0, gives 1.
int workersForThisMachine() {
  // One core is left to the script thread.
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 8);
}

}  // namespace

// Members are initialised in the order of their declaration, so clock is ready when timers takes
// it.
Core::Core(Log& log, const CoreSettings& settings)
    : log(log),
      platform(settings.platform),
      files(log, settings.folders),
      clock(*settings.clock),
      worker_count(settings.worker_count > 0 ? settings.worker_count : workersForThisMachine()),
      timers(log, clock),
      frame(log),
      mailbox(log),
      random(settings.seed) {}

void Core::runFrame() {
  mailbox.deliver();
  timers.fireDue();
  frame.run();
}

}  // namespace kelsa::engine
