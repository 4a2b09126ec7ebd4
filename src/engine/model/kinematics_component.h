#pragma once

#include <map>

#include "engine/model/kinematic_chain.h"
#include "engine/model/skeleton_component.h"

namespace kelsa {
class Log;
}

namespace kelsa::engine {

/// Inverse kinematics on a skeleton of the same node. Declare joints and effectors, link them into a tree
/// from the root, build, and then set targets and update after the animation in each frame.
///
/// An operation that names something undeclared logs an error and gives false.
class KinematicsComponent : public Component {
 public:
  KinematicsComponent(Log& log, const SkeletonComponent& skeleton) : log_(log), skeleton_(skeleton) {}

  /// LimitedJoint explains the angles.
  bool CreateJoint(const std::string& name, Vec3 lower, Vec3 upper);
  bool CreateEffector(const std::string& name);
  bool SetRootJoint(const std::string& name);
  /// `child` is a joint or an effector somewhere below `parent` in the skeleton.
  bool LinkJoints(const std::string& parent, const std::string& child);
  /// An effector that no links lead to from the root gets an error line and takes no part.
  void BuildKinematics();

  /// `target` is a point of the world.
  bool SetTarget(const std::string& effector, Vec3 target);
  /// Whether every effector that has a target reached it.
  bool UpdateKinematics();

 private:
  struct Effector {
    const TransformComponent* transform;
    std::optional<Vec3> target;
    std::vector<LimitedJoint*> chain;
  };

  [[nodiscard]] std::optional<int> findBone(const std::string& name);
  [[nodiscard]] std::vector<LimitedJoint*> chainAbove(std::string name);
  bool refuse(const std::string& name, std::string_view reason);

  Log& log_;
  const SkeletonComponent& skeleton_;
  std::shared_ptr<Rig> rig_;
  std::map<std::string, LimitedJoint> joints_;
  std::map<std::string, Effector> effectors_;
  std::map<std::string, std::string> parents_;
  std::string root_;
};

}  // namespace kelsa::engine
