/*
 * Ties two bodies with a Bullet constraint whose rest position is their relative pose when it is
 * made. ConnectBody just records the pair; the first prepare after it calls tie, once the bodies
 * have taken their nodes' poses. Later calls of prepare refresh the stiffness, so frequency,
 * damping and masses may change at any time.
 */
#include "engine/physics/spring_joint_component.h"

#include <numbers>
#include <stdexcept>

#include "engine/physics/bullet.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_component.h"

namespace kelsa::engine {

SpringJointComponent::SpringJointComponent(Engine& engine)
    : engine_(engine), world_(engine.subsystem<PhysicsWorld>()) {
  world_.springs_.push_back(this);
}

SpringJointComponent::~SpringJointComponent() {
  disconnect();
  std::erase(world_.springs_, this);
}

void SpringJointComponent::ConnectBody(Node& other, Vec3 anchor) {
  RigidBodyComponent* own = node() ? node()->find<RigidBodyComponent>() : nullptr;
  if (!own || &other == node() || !other.transform()) {
    throw std::logic_error("a spring ties its node's body to another node that has a transform");
  }
  // Comes after the checks, so a call that throws leaves the old connection in place.
  disconnect();
  other_ = other.find<RigidBodyComponent>();
  if (!other_) other_ = &other.add<RigidBodyComponent>(engine_);
  own_ = own;
  anchor_ = anchor;
}

void SpringJointComponent::prepare() {
  if (!own_) return;
  if (!constraint_) tie();
  const float inverse_mass = own_->body_->getInvMass() + other_->body_->getInvMass();
  // Two bodies that follow their nodes have no inverse mass, and the divisions below would be by
  // zero.
  constraint_->setEnabled(inverse_mass > 0);
  if (!constraint_->isEnabled()) return;
  const float pulsation = 2 * std::numbers::pi_v<float> * frequency;
  for (int axis = 0; axis < 3; ++axis) {
    // A 2 kg body tied to a following one has an inverse mass of 0.5; at 2 swings a second the
    // stiffness is 12.57 squared / 0.5, about 316.
    constraint_->setStiffness(axis, pulsation * pulsation / inverse_mass);
    constraint_->setDamping(axis, 2 * damping * pulsation / inverse_mass);
  }
}

void SpringJointComponent::tie() {
  btRigidBody& own = *own_->body_;
  btRigidBody& other = *other_->body_;
  // Bullet's body frame has no scale, so the anchor takes it here.
  const btTransform in_own(btQuaternion::getIdentity(), toBullet(anchor_ * own_->scale_));
  // The same world point seen from the other body: with own at x = 5, other at x = 2, no rotation
  // and no anchor, it is (3, 0, 0).
  const btTransform in_other = other.getWorldTransform().inverseTimes(own.getWorldTransform() * in_own);
  constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(other, own, in_other, in_own);
  // A lower limit above the upper one frees an axis. The first three move, the others turn.
  for (int axis = 0; axis < 6; ++axis) {
    constraint_->setLimit(axis, 1, -1);
    constraint_->enableSpring(axis, axis < 3);
  }
  world_.dynamics().addConstraint(constraint_.get());
}

void SpringJointComponent::forget(const RigidBodyComponent& body) {
  if (&body == own_ || &body == other_) disconnect();
}

void SpringJointComponent::disconnect() {
  // The world keeps a plain pointer, so the constraint leaves it before it is freed.
  if (constraint_) world_.dynamics().removeConstraint(constraint_.get());
  constraint_.reset();
  own_ = other_ = nullptr;
}

}  // namespace kelsa::engine
