/*
 * Runs one frame's callbacks: touches if there are any, then synchronous updates, then
 * asynchronous ones.
 */
#include "engine/core/frame_callbacks.h"

#include "engine/core/guarded.h"

namespace kelsa::engine {

void FrameCallbacks::run() {
  // The record is emptied before the callbacks run, so a touch queued by one of them waits for the
  // next frame.
  if (const TouchInfo touches = std::exchange(touches_, {}); touches.GetPointCount() > 0) {
    touch_.forEach([&](const Touch& touch) { runGuarded(log_, "touch callback", [&] { touch(touches); }); });
  }
  const auto call = [&](const Update& update) { runGuarded(log_, "update callback", update); };
  synchronous_.forEach(call);
  asynchronous_.forEach(call);
}

}  // namespace kelsa::engine
