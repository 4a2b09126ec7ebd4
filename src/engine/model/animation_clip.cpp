/*
 * Plays the joint tracks of a model file on a rig. Names are matched once, in the constructor, so
 * apply only samples each bound track and sets the joint. The bindings point into the file, which
 * the clip keeps alive by sharing it, and hold joint numbers, so apply needs a rig whose joints
 * are numbered like those of the constructor's rig.
 */
#include "engine/model/animation_clip.h"

#include <algorithm>
#include <limits>

#include "engine/model/playhead.h"

namespace kelsa::engine {

AnimationClip::AnimationClip(std::shared_ptr<const ModelFile> file, SkeletonType type, const Rig& rig)
    : file_(std::move(file)), scales_(type == SkeletonType::WithScale) {
  // Tracks for joints that the rig lacks are left out.
  for (const JointTrack& track : file_->tracks) {
    if (const auto joint = rig.find(file_->joints[track.joint].name)) bindings_.push_back({&track, *joint});
  }
}

int AnimationClip::lastFrame() const {
  float seconds = 0.0F;
  for (const Binding& binding : bindings_) seconds = std::max(seconds, binding.track->times.back());
  const double frame = std::round(seconds * kAnimationFramesPerSecond);
  // Capped while still a double, because converting one beyond the range of int is undefined.
  return static_cast<int>(std::min<double>(frame, std::numeric_limits<int>::max()));
}

void AnimationClip::apply(double frame, Rig& rig) const {
  const auto seconds = static_cast<float>(frame / kAnimationFramesPerSecond);
  for (const auto& [track, joint] : bindings_) {
    const Vec4 value = track->sample(seconds);
    if (track->property == JointTrack::Property::Rotation) {
      // A rotation is sampled as x, y, z, w, while Quat takes w first.
      rig.transform(joint).SetLocalRotation(Quat(value.w, Vec3(value)));
    } else if (track->property == JointTrack::Property::Position) {
      rig.transform(joint).SetLocalPosition(value);
    } else if (scales_) {
      rig.transform(joint).SetLocalScale(value);
    }
  }
}

}  // namespace kelsa::engine
