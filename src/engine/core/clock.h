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
  static constexpr int kFramesPerSecond = 60;

  void advance(double seconds) { seconds_ += seconds; }
  /// Frames are counted, so that any number of them lasts exactly that many sixtieths of a second, where
  /// adding 1/60 again and again would drift.
  void advanceFrame() { ++frames_; }

  [[nodiscard]] double now() const override {
    return seconds_ + static_cast<double>(frames_) / kFramesPerSecond;
  }
  [[nodiscard]] std::int64_t wallTime() const override { return kStart + static_cast<std::int64_t>(now()); }

 private:
  static constexpr std::int64_t kStart = 1'700'000'000;

  double seconds_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace kelsa::engine
