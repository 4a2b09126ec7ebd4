#pragma once

#include <cstdint>

namespace kelsa::engine {

/// The host's source of time.
class Clock {
 public:
  virtual ~Clock() = default;

  /// Seconds since an arbitrary start; never negative, never going back.
  [[nodiscard]] virtual double now() const = 0;
  /// Whole seconds since 1970.
  [[nodiscard]] virtual std::int64_t wallTime() const = 0;
};

/// The machine's own clock.
[[nodiscard]] const Clock& systemClock();

/// A clock that moves only when told, for runs that must repeat exactly.
class ManualClock : public Clock {
 public:
  void advance(double seconds) { now_ += seconds; }

  [[nodiscard]] double now() const override { return now_; }
  [[nodiscard]] std::int64_t wallTime() const override { return kStart + static_cast<std::int64_t>(now_); }

 private:
  static constexpr std::int64_t kStart = 1'700'000'000;

  double now_ = 0;
};

}  // namespace kelsa::engine
