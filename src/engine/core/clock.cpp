/*
 * Reads the machine's time, from a steady clock for now() and from the calendar clock for
 * wallTime().
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace kelsa::engine {
namespace {

class SystemClock : public Clock {
 public:
  [[nodiscard]] double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  [[nodiscard]] std::int64_t wallTime() const override { return std::time(nullptr); }
};

}  // namespace

const Clock& systemClock() {
  // Made on first use, so it is ready even for static objects that ask during start-up.
  static const SystemClock clock;
  return clock;
}

}  // namespace kelsa::engine
