#pragma once

#include "engine/model/skeleton_component.h"
#include "framework/nodes/virtual_node.h"

namespace kelsa::dorviknode {

using engine::AnimationState;

[[nodiscard]] constexpr engine::SkeletonType skeletonTypeOf(bool hasscale) {
  return hasscale ? engine::SkeletonType::WithScale : engine::SkeletonType::WithoutScale;
}

/// What mesh nodes and skeleton nodes share: the controls of a skeleton component, which engine::Playhead
/// explains. Without a skeleton they do nothing.
class AnimationControls {
 public:
  /// `def` is in seconds.
  AnimationState UpdateAnimation(double def);
  void SetLoop(bool loop);
  /// Without a frame, to the start of the interval.
  void Reset(std::optional<double> frame = std::nullopt);
  void Play();
  void Stop();
  /// Both ends are played, and are brought within the frame count.
  void SetAnimationInterval(int from, int to);
  [[nodiscard]] int GetFrameCount() const { return frameCount; }
  /// The node follows the joint from now on, and stays with its owner.
  void AttachNodeToJoint(const std::string& jointName, VirtualNode& child);

  engine::SkeletonComponent* skeleton = nullptr;
  int frameCount = 0;

 protected:
  /// Records the frame count and makes the whole of it the interval.
  void useFrames(int frame_count);
};

}  // namespace kelsa::dorviknode
