/*
 * Advances bodies and springs by the time between two update callbacks. A frame reads the nodes,
 * prepares the springs, steps Bullet and writes the simulated poses back. Springs come after the
 * reading because they use the masses, scales and places it brings up to date.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet.h"
#include "engine/physics/rigid_body_component.h"
#include "engine/physics/spring_joint_component.h"

namespace kelsa::engine {
namespace {

constexpr double kLongestStep = 1.0 / 200;
// After a stall the world falls behind, rather than cause the next stall by catching up.
constexpr double kLongestFrame = 0.1;

int depthOf(const RigidBodyComponent* body) {
  int depth = 0;
  for (const Node* above = body->node(); above; above = above->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : bullet_(std::make_unique<BulletWorld>()), time_(engine.timers.GetTimevalue()) {
  update_ = engine.frame.AddAsynchronousUpdateCallback([this, &timers = engine.timers] {
    // The clock moves on even without bodies, so the first body does not inherit the wait.
    const double before = std::exchange(time_, timers.GetTimevalue());
    if (!bodies_.empty()) advance(std::min(time_ - before, kLongestFrame));
  });
}

PhysicsWorld::~PhysicsWorld() = default;

btDynamicsWorld& PhysicsWorld::dynamics() {
  return bullet_->dynamics;
}

void PhysicsWorld::advance(double seconds) {
  for (RigidBodyComponent* body : bodies_) body->readNode();
  for (SpringJointComponent* spring : springs_) spring->prepare();

  // A frame of 16 ms gives ceil(3.2) = 4 steps of 4 ms; no time gives no step, and so no division
  // by zero.
  const int steps = static_cast<int>(std::ceil(seconds / kLongestStep));
  for (int left = steps; left > 0; --left) {
    // With 4 steps the shares of the remaining way are 1/4, 1/3, 1/2 and 1, which makes equal
    // moves.
    for (RigidBodyComponent* body : bodies_) body->approachNode(1.0F / static_cast<float>(left));
    dynamics().stepSimulation(static_cast<float>(seconds / steps), 0);
  }

  // Parents first, since a node's pose is kept relative to its parent.
  std::ranges::stable_sort(bodies_, {}, depthOf);
  for (RigidBodyComponent* body : bodies_) body->writeNode();
}

}  // namespace kelsa::engine
