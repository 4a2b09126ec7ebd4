#pragma once

#include <functional>
#include <optional>

#include "engine/core/timer_system.h"

namespace kelsa {

/// Measures the time step of each frame, and the frame rate.
class FrameTimer {
 public:
  using Report = std::function<void(double frames_per_second)>;

  /// Reports whenever more than `report_period` seconds have gathered. It starts out stopped.
  FrameTimer(const engine::TimerSystem& timers, double report_period, Report report)
      : timers_(timers), report_period_(report_period), report_(std::move(report)) {}

  /// Takes a new time base and clears the counters.
  void restart();

  /// Until the next restart, steps are 0 and no frame counts.
  void stop() { begintime_.reset(); }

  /// Counts a frame and returns the seconds since the previous step or the restart.
  double step();

 private:
  const engine::TimerSystem& timers_;
  double report_period_;
  Report report_;
  std::optional<double> begintime_;
  double cumtime_ = 0;
  int fps_ = 0;
};

}  // namespace kelsa
