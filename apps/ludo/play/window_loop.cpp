/*
 * Drives a `DesktopHost` from a window's events and the system clock. Each turn of the loop first
 * drains the waiting events, then steps the host by the time passed and presents what it draws. An
 * event that ends the run skips the step and the drawing.
 */
#include "apps/ludo/play/window_loop.h"

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"

namespace kelsa::ludo::play {
namespace {

/// After a hitch the match goes on where it was rather than leaping ahead.
constexpr double kLongestFrameSeconds = 0.1;

class WindowLoop {
 public:
  WindowLoop(DesktopHost& host, engine::Window& window) : host_(host), window_(window) {}

  /// False when it is time to leave.
  bool runOnce() {
    // Without this wait the loop would spin while minimised, since the early return below skips
    // the step and the drawing.
    if (minimised_) window_.waitForEvent();
    while (const auto event = window_.poll()) {
      if (!handle(*event)) return false;
    }
    if (minimised_) return true;
    const double now = engine::systemClock().now();
    // `last_frame_` stands still while minimised, so the cap swallows that time too: after 5
    // seconds away the host steps by 0.1.
    host_.step(std::min(now - std::exchange(last_frame_, now), kLongestFrameSeconds));
    window_.present(host_.draw());
    return true;
  }

 private:
  bool handle(const engine::WindowEvent& event) {
    using enum engine::WindowEvent::Kind;
    switch (event.kind) {
      case Quit:
        return false;
      case Press:
        host_.click(event.point);
        return true;
      case Key:
        host_.key(event.key);
        return event.key != kEscape || host_.table().phase != Phase::Over;
      case Minimised:
      case Restored:
        setMinimised(event.kind == Minimised);
        return true;
      default:
        return true;
    }
  }

  void setMinimised(bool minimised) {
    if (std::exchange(minimised_, minimised) != minimised) host_.setPaused(minimised);
  }

  DesktopHost& host_;
  engine::Window& window_;
  bool minimised_ = false;
  double last_frame_ = engine::systemClock().now();
};

}  // namespace

void runInWindow(DesktopHost& host, engine::Window& window, std::optional<std::int64_t> frames) {
  WindowLoop loop(host, window);
  // Without a value in `frames` the comparison never matches, and only `runOnce` ends the loop.
  while (host.frames() != frames && loop.runOnce()) {
  }
}

}  // namespace kelsa::ludo::play
