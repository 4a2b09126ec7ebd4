#include "engine/model/kinematic_chain.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

constexpr int kMaxSteps = 48;
// As shares of a chain's length.
constexpr float kTolerance = 1e-3F;
constexpr float kLongestStep = 0.25F;

void turn(LimitedJoint& joint, Vec3 angles) {
  joint.angles = glm::clamp(angles, joint.lower, joint.upper);
  joint.transform->SetLocalRotation(joint.rest * Quat(joint.angles));
}

// Two sets of angles give each rotation; the one nearer the limits is meant.
Vec3 presentAngles(const LimitedJoint& joint) {
  const Vec3 plain = glm::eulerAngles(glm::conjugate(joint.rest) * joint.transform->GetLocalRotation());
  const auto opposite = [](float angle) { return angle - std::copysign(glm::pi<float>(), angle); };
  const Vec3 flipped(opposite(plain.x), -opposite(plain.y), opposite(plain.z));
  const auto excess = [&](Vec3 angles) {
    return glm::distance(angles, glm::clamp(angles, joint.lower, joint.upper));
  };
  return excess(flipped) < excess(plain) ? flipped : plain;
}

float lengthOf(const KinematicChain& chain) {
  float length = 0.0F;
  Vec3 below = chain.effector->GetWorldPosition();
  for (const LimitedJoint* joint : chain.joints) {
    length += glm::distance(below, joint->transform->GetWorldPosition());
    below = joint->transform->GetWorldPosition();
  }
  return length;
}

// Column i is how the effector moves when angle i grows.
Mat3 leverage(const LimitedJoint& joint, Vec3 effector) {
  const Mat4 world = joint.transform->GetWorldTransform();
  const Quat about_x(Vec3(joint.angles.x, 0, 0));
  const Mat3 axes(Vec3(1, 0, 0), glm::conjugate(about_x) * Vec3(0, 1, 0),
                  glm::conjugate(Quat(joint.angles)) * Vec3(0, 0, 1));
  const Vec3 arm = glm::inverse(world) * Vec4(effector, 1.0F);
  return Mat3(world) * Mat3(glm::cross(axes[0], arm), glm::cross(axes[1], arm), glm::cross(axes[2], arm));
}

// The change of each joint's angles that moves the effector by about `wish`.
std::vector<Vec3> changesFor(const std::vector<Mat3>& levers, Vec3 wish, float damping) {
  Mat3 normal(damping);
  for (const Mat3& lever : levers) normal += lever * glm::transpose(lever);
  const Vec3 force = glm::inverse(normal) * wish;
  std::vector<Vec3> changes;
  changes.reserve(levers.size());
  for (const Mat3& lever : levers) changes.push_back(force * lever);
  return changes;
}

// Returns how far off the effector was, as a share of the chain's length.
float step(const KinematicChain& chain) {
  const float length = lengthOf(chain);
  const Vec3 effector = chain.effector->GetWorldPosition();
  const Vec3 offset = (chain.target - effector) / length;
  const float miss = glm::length(offset);
  if (!std::isfinite(miss)) return effector == chain.target ? 0.0F : 1.0F;
  if (miss <= kTolerance) return miss;

  const Vec3 wish = offset * std::min(1.0F, kLongestStep / miss);
  // Damping that grows with the miss keeps a limb from shaking at a target out of its reach.
  const float damping = 1e-4F + 0.25F * std::min(miss, kLongestStep);
  std::vector<Mat3> levers;
  for (const LimitedJoint* joint : chain.joints) levers.push_back(leverage(*joint, effector) / length);
  // An angle that presses on its limit leaves the work to the others.
  const auto unlimited = changesFor(levers, wish, damping);
  for (std::size_t i = 0; i < levers.size(); ++i) {
    const LimitedJoint& joint = *chain.joints[i];
    for (int axis = 0; axis < 3; ++axis) {
      if (joint.angles[axis] == (unlimited[i][axis] < 0.0F ? joint.lower : joint.upper)[axis])
        levers[i][axis] = Vec3(0.0F);
    }
  }
  const auto changes = changesFor(levers, wish, damping);
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (std::isfinite(glm::length(changes[i]))) turn(*chain.joints[i], chain.joints[i]->angles + changes[i]);
  }
  return miss;
}

float descend(std::span<const KinematicChain> chains) {
  float worst = 0.0F;
  for (int i = 0; i < kMaxSteps; ++i) {
    worst = 0.0F;
    for (const KinematicChain& chain : chains) worst = std::max(worst, step(chain));
    if (worst <= kTolerance) break;
  }
  return worst;
}

}  // namespace

bool solveChains(std::span<const KinematicChain> chains) {
  std::vector<LimitedJoint*> joints;
  for (const KinematicChain& chain : chains)
    joints.insert(joints.end(), chain.joints.begin(), chain.joints.end());
  for (LimitedJoint* joint : joints) turn(*joint, presentAngles(*joint));
  const float miss = descend(chains);
  if (miss <= kTolerance) return true;

  // No small turn shortens a straight limb, so try once more from a bent one.
  std::vector<Vec3> first_try;
  first_try.reserve(joints.size());
  for (const LimitedJoint* joint : joints) first_try.push_back(joint->angles);
  for (LimitedJoint* joint : joints) turn(*joint, glm::mix(joint->lower, joint->upper, 0.6F));
  const float second_miss = descend(chains);
  if (second_miss <= kTolerance) return true;
  if (second_miss > miss - kTolerance) {
    for (std::size_t i = 0; i < joints.size(); ++i) turn(*joints[i], first_try[i]);
  }
  return false;
}

}  // namespace kelsa::engine
