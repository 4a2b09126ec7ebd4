#pragma once

#include "engine/model/rig.h"

namespace kelsa::engine {

/// Whether the scale keys of an animation count.
enum class SkeletonType { WithScale = 0, WithoutScale = 1 };

/// The tracks of a key-frame file, matched by name to the joints of one rig.
class AnimationClip {
 public:
  AnimationClip(std::shared_ptr<const ModelFile> file, SkeletonType type, const Rig& rig);

  /// Whether it moves no joint of the rig.
  [[nodiscard]] bool empty() const { return bindings_.empty(); }
  [[nodiscard]] int lastFrame() const;

  /// Sets what it has tracks for, and leaves the rest of the rig alone.
  void apply(double frame, Rig& rig) const;

 private:
  struct Binding {
    const JointTrack* track;
    int joint;
  };

  std::shared_ptr<const ModelFile> file_;
  std::vector<Binding> bindings_;
  bool scales_;
};

}  // namespace kelsa::engine
