/*
 * Keeps one optional time base, whose absence means stopped, and averages the frame rate over each
 * report period.
 */
#include "framework/frame_timer.h"

#include <utility>

namespace kelsa {

void FrameTimer::restart() {
  begintime_ = timers_.GetTimevalue();
  cumtime_ = 0;
  fps_ = 0;
}

double FrameTimer::step() {
  if (!begintime_) return 0;
  const double now = timers_.GetTimevalue();
  const double dt = now - std::exchange(*begintime_, now);
  cumtime_ += dt;
  ++fps_;
  // With a period of 3, 181 frames in 3.02 seconds report about 59.9, and both counters start
  // over.
  if (cumtime_ > report_period_) report_(std::exchange(fps_, 0) / std::exchange(cumtime_, 0));
  return dt;
}

}  // namespace kelsa
