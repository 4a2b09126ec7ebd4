/*
 * Moves a frame position through an interval as time passes, and either wraps it or stops at the
 * end. Setting the interval or seeking clamps the position, and playing or seeking after the end
 * starts it again.
 */
#include "engine/model/playhead.h"

#include <algorithm>
#include <cmath>

namespace kelsa::engine {
namespace {

// Steps that add up to the length must reach the end despite their rounding.
constexpr double kFrameSlack = 1e-3;

}  // namespace

using enum AnimationState;

void Playhead::setInterval(FrameInterval interval) {
  interval_.to = std::max(interval.to, 0);
  interval_.from = std::clamp(interval.from, 0, interval_.to);
  frame_ = within(frame_);
}

void Playhead::play() {
  if (state_ == AS_DONE) frame_ = interval_.from;
  state_ = AS_PLAYING;
}

void Playhead::seek(double frame) {
  frame_ = within(frame);
  if (state_ == AS_DONE) state_ = AS_PLAYING;
}

void Playhead::advance(double seconds) {
  if (state_ != AS_PLAYING) return;
  const double step = seconds * kAnimationFramesPerSecond;
  if (step > 0.0 && std::isfinite(step)) frame_ += step;
  if (loop_) {
    const int length = interval_.to - interval_.from;
    // From 10 to 20, frame 23 wraps to 13, and 20 itself to 10. An interval without length stays
    // at its start, since fmod by zero gives NaN.
    frame_ = interval_.from + (length > 0 ? std::fmod(frame_ - interval_.from, length) : 0.0);
  } else if (frame_ >= interval_.to - kFrameSlack) {
    frame_ = interval_.to;
    state_ = AS_DONE;
  }
}

double Playhead::within(double frame) const {
  return std::isnan(frame) ? interval_.from : std::clamp<double>(frame, interval_.from, interval_.to);
}

}  // namespace kelsa::engine
