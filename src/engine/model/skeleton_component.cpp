/*
 * Loads a skeleton with its clips and writes the playhead's current frame into the rig's joints.
 * CreateResource() builds everything and calls select(), which sets the interval and goes to its
 * start. UpdateAnimation() and Reset() both end in pose(), which applies the component's own clip,
 * then the driver, then passes the result to the followers. A null rig_ marks a skeleton that is
 * not created, and the methods that need joints test for it first.
 */
#include "engine/model/skeleton_component.h"

#include <fmt/core.h>

#include "engine/model/model_cache.h"

namespace kelsa::engine {

bool SkeletonComponent::CreateResource() {
  rig_.reset();
  // Each follower's retargeting holds joint indices of the old rig, so it can't serve a new one.
  followers_.clear();
  auto rig = loadRig(skeleton_file_);
  if (!rig) return false;
  for (Animation& animation : animations_) {
    animation.clip = loadClip(animation.file, *rig);
    if (!animation.clip) return false;
  }
  if (retarget_files_ && !loadDriver(*retarget_files_, *rig)) return false;

  // Set only after all files have loaded, so that a failure leaves rig_ null and UpdateAnimation()
  // reports an error.
  rig_ = std::move(rig);
  for (int joint = 0; joint < std::ssize(rig_->joints()); ++joint) {
    // Only roots are attached here; the other joints already hang under their parents.
    if (node() && rig_->joints()[joint].parent < 0) node()->AttachNode(*rig_->node(joint));
  }
  select(0);
  return true;
}

std::shared_ptr<Rig> SkeletonComponent::loadRig(const SkeletonFileMetadata& skeleton) const {
  const auto file = engine_.subsystem<ModelCache>().load(skeleton.path);
  if (file && !file->joints.empty()) return std::make_shared<Rig>(file->joints);
  if (file) engine_.log.ERROR(skeleton.path + ": has no joints");
  return nullptr;
}

std::optional<AnimationClip> SkeletonComponent::loadClip(const KeyframeFileMetadata& animation,
                                                         const Rig& rig) const {
  const auto file = engine_.subsystem<ModelCache>().load(animation.path);
  if (!file) return std::nullopt;
  AnimationClip clip(file, animation.type, rig);
  if (!clip.empty()) return clip;
  engine_.log.ERROR(animation.path + (file->tracks.empty() && file->animates_weights
                                          ? ": its animation moves only morph weights, which are not played"
                                          : ": has no key frames for any joint of its skeleton"));
  return std::nullopt;
}

bool SkeletonComponent::loadDriver(const RetargetMetadata& files, const Rig& rig) {
  const auto source = loadRig(files.skeleton);
  // The clip is matched to the driver's own skeleton, not to the one it will drive; the
  // retargeting bridges the two.
  const auto clip = source ? loadClip(files.animation, *source) : std::nullopt;
  if (!clip) return false;
  driver_ = Driver{source, *clip, Retargeting(*source, rig)};
  if (!driver_->retargeting.empty()) return true;
  engine_.log.ERROR(
      fmt::format("{}: shares no joint name with {}", files.skeleton.path, skeleton_file_.path));
  return false;
}

void SkeletonComponent::SetAnimationInterval(int from, int to) {
  // The interval is stored with the animation as well as set on the playhead, so that select()
  // finds it again when the animation is chosen later.
  if (!animations_.empty()) (rig_ ? animations_[current_] : animations_.back()).interval = {from, to};
  playhead_.setInterval({from, to});
}

std::optional<std::size_t> SkeletonComponent::SetDefaultAnimation(const std::string& name) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < animations_.size(); ++i) {
    const std::string& path = animations_[i].file.path;
    // The slash makes the match begin at a whole path part: "run.ani" finds "cat/run.ani" but not
    // "overrun.ani".
    if (path != name && !path.ends_with('/' + name)) continue;
    // "walk.ani" is the one at the top of the folder, not "slow/walk.ani".
    if (!best || path.size() < animations_[*best].file.path.size()) best = i;
  }
  if (!best) engine_.log.ERROR(fmt::format("{}: has no animation \"{}\"", skeleton_file_.path, name));
  if (best && rig_) select(*best);
  return best;
}

void SkeletonComponent::select(std::size_t animation) {
  current_ = animation;
  if (driver_) {
    // A driver sets the length of play, and the intervals stored with the skeleton's own
    // animations are not used here.
    playhead_.setInterval({0, driver_->clip.lastFrame()});
  } else if (!animations_.empty()) {
    const Animation& chosen = animations_[current_];
    playhead_.setInterval(chosen.interval.value_or(FrameInterval{0, chosen.clip->lastFrame()}));
  }
  // Clears the previous animation's pose first, or joints that the new one does not move would
  // keep it.
  rig_->rest();
  Reset();
}

AnimationState SkeletonComponent::UpdateAnimation(double seconds) {
  if (!rig_) return AnimationState::AS_ERROR;
  if (animations_.empty() && !driver_) return AnimationState::AS_STOP;
  // Nothing is written while stopped or done, so joints that other code has moved stay put. The
  // step that ends the play is still posed, because the state is tested before it.
  if (playhead_.state() == AnimationState::AS_PLAYING) {
    playhead_.advance(seconds);
    pose();
  }
  return playhead_.state();
}

void SkeletonComponent::Reset(std::optional<double> frame) {
  // The seek works without a rig too; only the posing needs one.
  playhead_.seek(frame.value_or(playhead_.interval().from));
  if (rig_) pose();
}

// Under a driver the skeleton's own animation is left with the joints that the driver lacks.
void SkeletonComponent::pose() {
  // The order matters: the driver overwrites the joints it shares, and followers must read the
  // finished pose.
  if (!animations_.empty()) animations_[current_].clip->apply(playhead_.frame(), *rig_);
  if (driver_) {
    driver_->clip.apply(playhead_.frame(), *driver_->rig);
    driver_->retargeting.apply(*driver_->rig, *rig_);
  }
  for (const Follower& follower : followers_) {
    // The weak pointer lets a target go away at any time; its entry is skipped here and removed by
    // the next AddRetarget().
    if (const auto rig = follower.rig.lock()) follower.retargeting.apply(*rig_, *rig);
  }
}

bool SkeletonComponent::AddRetarget(SkeletonComponent& target) {
  std::erase_if(followers_, [](const Follower& follower) { return follower.rig.expired(); });
  if (rig_ && target.rig_) {
    if (Retargeting retargeting(*rig_, *target.rig_); !retargeting.empty()) {
      // Tied to the target's present rig, not to the component: if the target is created anew, it
      // has to be added again.
      followers_.push_back({target.rig_, std::move(retargeting)});
      return true;
    }
  }
  engine_.log.ERROR(
      fmt::format("{}: shares no joint name with {}", skeleton_file_.path, target.skeleton_file_.path));
  return false;
}

std::shared_ptr<Node> SkeletonComponent::GetJoint(std::string_view name) const {
  const auto joint = rig_ ? rig_->find(name) : std::nullopt;
  return joint ? rig_->node(*joint) : nullptr;
}

bool SkeletonComponent::AttachNodeToJoint(const std::string& name, Node& child) {
  const auto joint = GetJoint(name);
  if (joint) {
    joint->AttachNode(child);
  } else {
    engine_.log.ERROR(fmt::format("{}: has no joint \"{}\"", skeleton_file_.path, name));
  }
  return joint != nullptr;
}

std::vector<std::string> SkeletonComponent::GetJointNames() const {
  std::vector<std::string> names;
  if (!rig_) return names;
  for (const JointData& joint : rig_->joints()) names.push_back(joint.name);
  return names;
}

std::vector<std::string> SkeletonComponent::GetBoneRoots() const {
  std::vector<std::string> names = GetJointNames();
  // Without a rig the list is empty, so this never dereferences a null rig_.
  std::erase_if(names,
                [&](const std::string& name) { return rig_->joints()[*rig_->find(name)].parent >= 0; });
  return names;
}

}  // namespace kelsa::engine
