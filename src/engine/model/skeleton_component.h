#pragma once

#include "engine/model/animation_clip.h"
#include "engine/model/playhead.h"
#include "engine/model/retargeting.h"

namespace kelsa::engine {

struct SkeletonFileMetadata {
  std::string path;
};

struct KeyframeFileMetadata {
  SkeletonType type = SkeletonType::WithScale;
  std::string path;
};

/// Another model's skeleton and animation, which drive the joints that have the same names.
struct RetargetMetadata {
  SkeletonFileMetadata skeleton;
  KeyframeFileMetadata animation;
};

/// Joints under a node, and the animations that move them; Playhead explains the controls. Attach it, push
/// its files, then create it.
class SkeletonComponent : public Component {
 public:
  explicit SkeletonComponent(Engine& engine) : engine_(engine) {}

  void PushMetadata(SkeletonFileMetadata skeleton) { skeleton_file_ = std::move(skeleton); }
  void PushMetadata(KeyframeFileMetadata animation) { animations_.push_back({std::move(animation)}); }
  void PushMetadata(RetargetMetadata retarget) { retarget_files_ = std::move(retarget); }

  /// Stands the joints in the first frame of the first animation. False, with an error line, when a file does
  /// not load or does not fit the skeleton.
  [[nodiscard]] bool CreateResource();

  /// Before CreateResource it is for the animation pushed last, afterwards for the current one.
  void SetAnimationInterval(int from, int to);
  [[nodiscard]] FrameInterval interval() const { return playhead_.interval(); }

  /// Makes current the animation whose path is `name` or ends in it. Returns its place among those pushed;
  /// nothing, with an error line, when there is none.
  std::optional<std::size_t> SetDefaultAnimation(const std::string& name);

  /// An error until the skeleton is created; stopped when it has no animation.
  AnimationState UpdateAnimation(double seconds);
  void SetLoop(bool loop) { playhead_.setLoop(loop); }
  void Play() { playhead_.play(); }
  void Stop() { playhead_.stop(); }
  /// Without a frame, to the start of the interval.
  void Reset(std::optional<double> frame = std::nullopt);

  /// From now on `target` takes each pose of this skeleton. Either may go first. False, with an error line,
  /// unless both are created and share a joint name.
  bool AddRetarget(SkeletonComponent& target);

  /// Null for an unknown name.
  [[nodiscard]] std::shared_ptr<Node> GetJoint(std::string_view name) const;
  /// False, with an error line, for an unknown name.
  bool AttachNodeToJoint(const std::string& name, Node& child);
  [[nodiscard]] std::vector<std::string> GetJointNames() const;
  [[nodiscard]] std::vector<std::string> GetBoneRoots() const;

  /// Null until created.
  [[nodiscard]] const std::shared_ptr<Rig>& rig() const { return rig_; }

 private:
  struct Animation {
    KeyframeFileMetadata file;
    std::optional<FrameInterval> interval;
    std::optional<AnimationClip> clip;
  };
  struct Driver {
    std::shared_ptr<Rig> rig;
    AnimationClip clip;
    Retargeting retargeting;
  };
  struct Follower {
    std::weak_ptr<Rig> rig;
    Retargeting retargeting;
  };

  [[nodiscard]] std::shared_ptr<Rig> loadRig(const SkeletonFileMetadata& skeleton) const;
  [[nodiscard]] std::optional<AnimationClip> loadClip(const KeyframeFileMetadata& animation,
                                                      const Rig& rig) const;
  [[nodiscard]] bool loadDriver(const RetargetMetadata& files, const Rig& rig);
  void select(std::size_t animation);
  void pose();

  Engine& engine_;
  SkeletonFileMetadata skeleton_file_;
  std::optional<RetargetMetadata> retarget_files_;
  std::shared_ptr<Rig> rig_;
  std::vector<Animation> animations_;
  std::size_t current_ = 0;
  std::optional<Driver> driver_;
  std::vector<Follower> followers_;
  Playhead playhead_;
};

}  // namespace kelsa::engine
