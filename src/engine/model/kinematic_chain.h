#pragma once

#include <span>

#include "engine/scene/transform_component.h"

namespace kelsa::engine {

/// A joint that the solver may turn. Its angles are in radians from the rest pose, about the joint's x axis,
/// then its y axis, then its z axis.
struct LimitedJoint {
  TransformComponent* transform;
  Quat rest;
  Vec3 lower;
  Vec3 upper;
  Vec3 angles{};
};

/// An effector, its target in the world, and the joints above it that may bring it there.
struct KinematicChain {
  const TransformComponent* effector;
  Vec3 target;
  std::vector<LimitedJoint*> joints;
};

/// Turns the chains' joints from their present pose, by damped least squares. Returns whether every effector
/// reached its target; otherwise they are left as near as the solver came.
bool solveChains(std::span<const KinematicChain> chains);

}  // namespace kelsa::engine
