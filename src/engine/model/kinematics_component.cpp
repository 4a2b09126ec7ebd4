/*
 * Turns named joints and links into chains of LimitedJoint pointers and hands those with a target
 * to solveChains. Declaring fills the maps, LinkJoints records each child's parent, and
 * BuildKinematics walks these links up to the root. Chains are stored, so links or a root changed
 * later take effect at the next build.
 */
#include "engine/model/kinematics_component.h"

#include <fmt/core.h>

#include "engine/core/log.h"

namespace kelsa::engine {

bool KinematicsComponent::CreateJoint(const std::string& name, Vec3 lower, Vec3 upper) {
  const auto bone = findBone(name);
  if (!bone) return false;
  if (!glm::all(glm::lessThanEqual(lower, upper)))
    return refuse(name, "has a lower limit above its upper one");
  const Vec3 half_turn(glm::pi<float>());
  // Declaring a joint again overwrites it in place. Map elements do not move, so pointers in
  // chains already built stay valid.
  joints_[name] = {&rig_->transform(*bone), rig_->joints()[*bone].rest.rotation,
                   glm::clamp(lower, -half_turn, half_turn), glm::clamp(upper, -half_turn, half_turn)};
  return true;
}

bool KinematicsComponent::CreateEffector(const std::string& name) {
  const auto bone = findBone(name);
  if (bone) effectors_.emplace(name, Effector{&rig_->transform(*bone)});
  return bone.has_value();
}

bool KinematicsComponent::SetRootJoint(const std::string& name) {
  if (!joints_.contains(name)) return refuse(name, "is no kinematic joint");
  root_ = name;
  return true;
}

bool KinematicsComponent::LinkJoints(const std::string& parent, const std::string& child) {
  if (!joints_.contains(parent)) return refuse(parent, "is no kinematic joint");
  if (!joints_.contains(child) && !effectors_.contains(child))
    return refuse(child, "is no kinematic joint or effector");
  const auto& bones = rig_->joints();
  // Bones between the two need not be declared; the walk passes over them. As a parent is always
  // higher in the skeleton, links cannot form a ring and chainAbove comes to an end.
  int above = bones[*rig_->find(child)].parent;
  while (above >= 0 && bones[above].name != parent) above = bones[above].parent;
  if (above < 0) return refuse(child, fmt::format("is not below \"{}\" in the skeleton", parent));
  parents_[child] = parent;
  return true;
}

void KinematicsComponent::BuildKinematics() {
  for (auto& [name, effector] : effectors_) {
    effector.chain = chainAbove(name);
    if (effector.chain.empty()) refuse(name, "is not linked to the root joint");
  }
}

// Gives the joints from the nearest up to the root, the order in which the solver measures a
// chain's length. A hand linked to an elbow and that to a root shoulder gives elbow, shoulder.
std::vector<LimitedJoint*> KinematicsComponent::chainAbove(std::string name) {
  std::vector<LimitedJoint*> chain;
  while (name != root_) {
    if (!parents_.contains(name)) return {};
    name = parents_.at(name);
    chain.push_back(&joints_.at(name));
  }
  return chain;
}

bool KinematicsComponent::SetTarget(const std::string& effector, Vec3 target) {
  if (!effectors_.contains(effector)) return refuse(effector, "is no effector");
  effectors_.at(effector).target = target;
  return true;
}

bool KinematicsComponent::UpdateKinematics() {
  std::vector<KinematicChain> chains;
  bool all_built = true;
  for (const auto& [name, effector] : effectors_) {
    if (!effector.target) continue;
    if (effector.chain.empty()) {
      all_built = false;
    } else {
      chains.push_back({effector.transform, *effector.target, effector.chain});
    }
  }
  // The solver is called first, so that an effector without a chain fails the result but does not
  // stop the others from moving.
  return solveChains(chains) && all_built;
}

std::optional<int> KinematicsComponent::findBone(const std::string& name) {
  if (!rig_) rig_ = skeleton_.rig();
  const auto bone = rig_ ? rig_->find(name) : std::nullopt;
  if (!bone) refuse(name, "is no joint of the skeleton");
  return bone;
}

bool KinematicsComponent::refuse(const std::string& name, std::string_view reason) {
  log_.ERROR(fmt::format("kinematics: \"{}\" {}", name, reason));
  return false;
}

}  // namespace kelsa::engine
