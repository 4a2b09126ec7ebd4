#pragma once

#include <vector>

#include "engine/spine/timeline.h"

namespace kelsa::engine::spine {

class Skeleton;

enum class Status {
  SP_ANIMATION_NONE,     ///< Nothing is queued.
  SP_ANIMATION_PLAYING,  ///< Also during a delay.
  SP_ANIMATION_END,      ///< The last animation has run out. It stays so until the queue changes.
};

/// Plays animations one after another.
class AnimationQueue {
 public:
  /// The animation starts `delay` seconds after the one before it ends; a loop ends with its current round
  /// once another animation waits. A null animation takes no time, so nobody waits for it in vain.
  void push(const Animation* animation, bool loop, float delay);

  /// The skeleton keeps its pose.
  void clear();

  /// Moves on by `seconds` and poses the skeleton, which the queued animations belong to. One that does not
  /// loop is at its end when at most `accuracy` seconds of it are left.
  Status advance(float seconds, Skeleton* skeleton, float accuracy = 0);

 private:
  struct Entry {
    const Animation* animation;
    bool loop;
    float delay;

    [[nodiscard]] float duration() const { return animation ? animation->duration : 0; }
  };

  std::vector<Entry> entries_;
  float time_ = 0;        ///< Within the first entry; below zero during its delay.
  bool started_ = false;  ///< Whether the first entry has posed the skeleton yet.
};

}  // namespace kelsa::engine::spine
