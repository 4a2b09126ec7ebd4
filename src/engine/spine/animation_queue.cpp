/*
 * Runs one clock, time_, against the first entry of the queue. advance first hands over from
 * entries that have run out, then waits out a delay, then wraps or caps the clock and poses the
 * skeleton. clear can leave time_ alone, since push sets it anew for an empty queue.
 */
#include "engine/spine/animation_queue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/spine/skeleton.h"

namespace kelsa::engine::spine {

void AnimationQueue::push(const Animation* animation, bool loop, float delay) {
  if (entries_.empty()) time_ = -delay;
  entries_.push_back({animation, loop, delay});
}

void AnimationQueue::clear() {
  entries_.clear();
  started_ = false;
}

Status AnimationQueue::advance(float seconds, Skeleton* skeleton, float accuracy) {
  if (entries_.empty()) return Status::SP_ANIMATION_NONE;
  time_ += seconds;
  while (entries_.size() > 1 && time_ >= entries_[0].duration()) {
    // The overrun carries over: a 2 s entry at 2.1 s, followed by a delay of 0.5 s, leaves the
    // clock at -0.4.
    time_ -= entries_[0].duration() + entries_[1].delay;
    // The outgoing animation gets its final pose here, because the return for a negative clock
    // comes before any posing.
    if (time_ < 0 && entries_[0].animation) skeleton->apply(*entries_[0].animation, entries_[0].duration());
    entries_.erase(entries_.begin());
    started_ = false;
  }
  if (time_ < 0) return Status::SP_ANIMATION_PLAYING;

  const Entry& entry = entries_[0];
  const float duration = entry.duration();
  if (entry.loop && duration > 0) {
    time_ = std::fmod(time_, duration);
  } else if (time_ + accuracy >= duration) {
    time_ = duration;  // Steps that should add up to it exactly may fall a hair short.
  }
  if (entry.animation) {
    // What the animation before keyed and this one does not must not linger.
    if (!std::exchange(started_, true)) skeleton->bindPose();
    skeleton->apply(*entry.animation, time_);
  }
  const bool ended = !entry.loop && time_ >= duration && entries_.size() == 1;
  return ended ? Status::SP_ANIMATION_END : Status::SP_ANIMATION_PLAYING;
}

}  // namespace kelsa::engine::spine
