/*
 * Passes playback calls on to a skeleton component if there is one, and keeps frame intervals
 * within the known frame count.
 */
#include "models/animation_controls.h"

namespace kelsa::dorviknode {

AnimationState AnimationControls::UpdateAnimation(double def) {
  return skeleton ? skeleton->UpdateAnimation(def) : AnimationState::AS_STOP;
}

void AnimationControls::SetLoop(bool loop) {
  if (skeleton) skeleton->SetLoop(loop);
}

void AnimationControls::Reset(std::optional<double> frame) {
  if (skeleton) skeleton->Reset(frame);
}

void AnimationControls::Play() {
  if (skeleton) skeleton->Play();
}

void AnimationControls::Stop() {
  if (skeleton) skeleton->Stop();
}

void AnimationControls::SetAnimationInterval(int from, int to) {
  // With 30 frames, an interval from -5 to 99 becomes 0 to 29.
  if (skeleton) skeleton->SetAnimationInterval(std::max(from, 0), std::min(to, frameCount - 1));
}

void AnimationControls::AttachNodeToJoint(const std::string& jointName, VirtualNode& child) {
  if (skeleton) skeleton->AttachNodeToJoint(jointName, *child.node);
}

void AnimationControls::useFrames(int frame_count) {
  // The count must be stored before the interval is set, because SetAnimationInterval() limits the
  // end by it.
  frameCount = std::max(frame_count, 0);
  SetAnimationInterval(0, frameCount - 1);
}

}  // namespace kelsa::dorviknode
