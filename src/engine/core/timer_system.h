#pragma once

#include <functional>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"

namespace kelsa::engine {

/// The engine's time, which stands still while paused, and repeating timers on it.
class TimerSystem {
 public:
  TimerSystem(Log& log, const Clock& clock) : log_(log), clock_(clock), origin_(clock.now()) {}

  /// Seconds since the engine started, pauses left out.
  [[nodiscard]] double GetTimevalue() const;

  /// Pauses do not nest: one Resume ends any number of them.
  void Pause();
  void Resume();
  [[nodiscard]] bool paused() const { return paused_; }

  /// Calls back every `interval` seconds from now on. Throws unless the interval is positive.
  Registration RegisterTimer(double interval, std::function<void()> callback);

  /// Fires each timer once for every interval that has ended since it last fired.
  void fireDue();

 private:
  struct Timer {
    double interval;
    double due;
    std::function<void()> callback;
  };

  Log& log_;
  const Clock& clock_;
  double origin_;  ///< The clock's reading at engine time 0; every pause moves it on.
  bool paused_ = false;
  double paused_at_ = 0;
  WeakList<Timer> timers_;
};

}  // namespace kelsa::engine
