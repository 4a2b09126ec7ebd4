#include "engine/core/timer_system.h"

#include <stdexcept>

#include "engine/core/guarded.h"

namespace kelsa::engine {
namespace {

// Sixty steps of 1/60 s may add up to a hair less than a second.
constexpr double kRounding = 1e-9;

}  // namespace

double TimerSystem::GetTimevalue() const {
  return paused_ ? paused_at_ : clock_.now() - origin_;
}

void TimerSystem::Pause() {
  paused_at_ = GetTimevalue();
  paused_ = true;
}

void TimerSystem::Resume() {
  if (paused_) origin_ = clock_.now() - paused_at_;
  paused_ = false;
}

Registration TimerSystem::RegisterTimer(double interval, std::function<void()> callback) {
  if (!(interval > 0)) throw std::invalid_argument("a timer's interval must be positive");
  return timers_.add({interval, GetTimevalue() + interval, std::move(callback)});
}

void TimerSystem::fireDue() {
  const double now = GetTimevalue() + kRounding;
  // One tick a round, so that a timer that is dropped while it catches up stops at once.
  for (bool fired = true; fired;) {
    fired = false;
    timers_.forEach([&](Timer& timer) {
      if (timer.due > now) return;
      timer.due += timer.interval;
      fired = true;
      runGuarded(log_, "timer callback", timer.callback);
    });
  }
}

}  // namespace kelsa::engine
