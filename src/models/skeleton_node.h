#pragma once

#include "engine/model/kinematics_component.h"
#include "framework/nodes/trans_node.h"
#include "models/animation_controls.h"
#include "models/model_config.h"

namespace kelsa::dorviknode {

/// The skeleton that the meshes of a model share. Call one of the four set-ups once; one that fails logs an
/// error, and UpdateAnimation then reports it.
class SkeletonNode : public TransNode, public AnimationControls {
 public:
  explicit SkeletonNode(Context& context);

  void SetSkeletonAndAnims(const std::string& skeletonpath, const std::optional<AnimationRecord>& aniInfo);
  /// The frame count is that of the default animation, `originalName`.
  void SetSkeletonAndAnims2(const std::string& skeletonpath, const std::vector<AnimationRecord>& aniInfo,
                            bool hasScale, const std::string& originalName);
  /// The frame count is that of `retarget_aniInfo`; `aniInfo` moves the joints that the other skeleton lacks.
  void SetRetargetSkeletonAndAnims(const std::string& skeletonpath, const AnimationRecord& aniInfo,
                                   const std::string& retarget_skeletonpath,
                                   const AnimationRecord& retarget_aniInfo);
  /// The list holds paths and frame counts. Its first entry is the default, whatever `defaultAnimation` says.
  void CreateResource(const std::string& skeletonPath, engine::SkeletonType skeletonType,
                      const std::string& defaultAnimation,
                      const std::vector<std::pair<std::string, int>>& animationList);

  [[nodiscard]] engine::SkeletonComponent& GetSkeletonComponent() const { return *skeleton; }
  /// `target` takes each pose of this skeleton from now on.
  void AddRetarget(SkeletonNode& target) { skeleton->AddRetarget(*target.skeleton); }

  /// A view of the joint: moving it moves the joint. Null, with an error line, for an unknown name.
  [[nodiscard]] std::unique_ptr<TransNode> GetJoint(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> GetJointNames() const { return skeleton->GetJointNames(); }
  [[nodiscard]] std::vector<std::string> GetBoneRoots() const { return skeleton->GetBoneRoots(); }

  /// engine::KinematicsComponent explains these. The others throw std::logic_error before a CreateJoint.
  bool CreateJoint(const std::string& name, Vec3 rotlimlow, Vec3 rotlimup);
  bool SetTarget(const std::string& name, Vec3 t) { return kinematics().SetTarget(name, t); }
  bool CreateEffector(const std::string& name) { return kinematics().CreateEffector(name); }
  bool SetRootJoint(const std::string& name) { return kinematics().SetRootJoint(name); }
  bool LinkJoints(const std::string& j1, const std::string& j2) { return kinematics().LinkJoints(j1, j2); }
  void BuildKinematics() { kinematics().BuildKinematics(); }
  bool UpdateKinematics() { return kinematics().UpdateKinematics(); }

  engine::KinematicsComponent* ik = nullptr;

 private:
  [[nodiscard]] engine::KinematicsComponent& kinematics() const;
};

}  // namespace kelsa::dorviknode
