#pragma once

#include <functional>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/touch_info.h"

namespace kelsa::engine {

/// Who hears of touches and frames. A callback that throws is logged, and the others still run.
class FrameCallbacks {
 public:
  using Update = std::function<void()>;
  using Touch = std::function<void(const TouchInfo&)>;

  explicit FrameCallbacks(Log& log) : log_(log) {}

  /// An update that drawing must wait for.
  Registration AddSynchronizeUpdateCallback(Update update) { return synchronous_.add(std::move(update)); }

  /// An update that drawing need not wait for. This engine draws on the script thread, so it merely runs
  /// after the synchronous ones.
  Registration AddAsynchronousUpdateCallback(Update update) { return asynchronous_.add(std::move(update)); }

  /// Called before the updates, in frames that have touches.
  Registration AddTouchCallback(Touch touch) { return touch_.add(std::move(touch)); }

  /// For the host: adds a point to the next frame's touch record.
  void queueTouch(TouchPoint point) { touches_.points.push_back(point); }

  void run();

 private:
  Log& log_;
  TouchInfo touches_;
  WeakList<Touch> touch_;
  WeakList<Update> synchronous_;
  WeakList<Update> asynchronous_;
};

}  // namespace kelsa::engine
