#pragma once

namespace kelsa::engine {

enum class AnimationState { AS_PLAYING, AS_DONE, AS_STOP, AS_ERROR };

inline constexpr double kAnimationFramesPerSecond = 30.0;

/// Both ends are played.
struct FrameInterval {
  int from = 0;
  int to = 0;

  bool operator==(const FrameInterval&) const = default;
};

/// Where in its interval an animation stands. It starts playing, without a loop.
class Playhead {
 public:
  /// An interval that ends before it begins holds its last frame.
  void setInterval(FrameInterval interval);
  /// A loop takes its last frame to show the same pose as its first.
  void setLoop(bool loop) { loop_ = loop; }

  /// Goes on from where it stopped; starts again when it is done.
  void play();
  void stop() { state_ = AnimationState::AS_STOP; }
  /// Goes to a frame of the interval. A stopped animation stays stopped; one that was done plays on.
  void seek(double frame);
  void advance(double seconds);

  [[nodiscard]] AnimationState state() const { return state_; }
  [[nodiscard]] double frame() const { return frame_; }
  [[nodiscard]] FrameInterval interval() const { return interval_; }

 private:
  [[nodiscard]] double within(double frame) const;

  FrameInterval interval_;
  double frame_ = 0.0;
  bool loop_ = false;
  AnimationState state_ = AnimationState::AS_PLAYING;
};

}  // namespace kelsa::engine
