/*
 * Keeps a Bullet body and its scene node in step. In a frame the world calls readNode, then
 * approachNode before each simulation step, then writeNode; approachNode acts on following bodies
 * and writeNode on simulated ones. Initialize and setSimulated just mark the body stale, and the
 * next readNode rebuilds it and puts it at its node.
 */
#include "engine/physics/rigid_body_component.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/bullet.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/spring_joint_component.h"
#include "engine/scene/transform_component.h"

namespace kelsa::engine {
namespace {

constexpr float kSpinDamping = 0.3F;  // Or a ball would roll for ever.
constexpr float kScaleTolerance = 0.001F;

}  // namespace

RigidBodyComponent::RigidBodyComponent(Engine& engine)
    : world_(engine.subsystem<PhysicsWorld>()),
      bullet_shape_(std::make_unique<btEmptyShape>()),
      body_(std::make_unique<btRigidBody>(0.0F, nullptr, bullet_shape_.get())) {
  body_->setDamping(0, kSpinDamping);
}

RigidBodyComponent::~RigidBodyComponent() {
  // Springs let go first, since their constraints refer to this body.
  for (SpringJointComponent* spring : world_.springs_) spring->forget(*this);
  world_.dynamics().removeRigidBody(body_.get());
  std::erase(world_.bodies_, this);
}

void RigidBodyComponent::Initialize(CollisionShape shape, float mass) {
  if (!std::isfinite(mass) || mass < 0) throw std::invalid_argument("a body's mass must be 0 or more");
  shape_ = std::move(shape);
  mass_ = mass;
  stale_ = true;
}

void RigidBodyComponent::setSimulated(bool simulated) {
  if (std::exchange(simulated_, simulated) != simulated) stale_ = true;
}

void RigidBodyComponent::onAttach() {
  if (!node()->transform()) throw std::logic_error("a rigid body needs a node with a transform");
  world_.bodies_.push_back(this);
}

void RigidBodyComponent::readNode() {
  const TransformComponent& transform = *node()->transform();
  target_ = {transform.GetWorldPosition(), transform.GetWorldRotation()};
  const Vec3 scale = transform.GetWorldScale();
  // The tolerance is relative: at scale (1, 1, 1) a change of more than about 0.0017 rebuilds the
  // body.
  if (stale_ || glm::distance(scale, scale_) > kScaleTolerance * glm::length(scale_)) rebuild(scale);
  // Local poses are compared, so a moving parent does not count as the node being set.
  if (stale_ || (isSimulated() && localPose() != written_)) placeAtNode();
  stale_ = false;
  body_->setRestitution(restitution);
  // Adding a body to the world can give it Bullet's own gravity, so this has to follow rebuild.
  body_->setGravity(toBullet(world_.gravity * gravity_scale));
}

// Bullet sorts a body by its kind when it is added, so it leaves the world for the change.
void RigidBodyComponent::rebuild(Vec3 scale) {
  // Mass decides here, not the mode: a body with mass keeps its hull while it follows its node.
  auto shape = toBullet(shape_, scale, mass_ > 0);
  world_.dynamics().removeRigidBody(body_.get());
  body_->setCollisionShape(shape.get());
  bullet_shape_ = std::move(shape);
  scale_ = scale;

  const float mass = isSimulated() ? mass_ : 0.0F;
  btVector3 inertia(0, 0, 0);
  if (bullet_shape_->isConvex()) bullet_shape_->calculateLocalInertia(mass, inertia);
  body_->setMassProps(mass, inertia);
  body_->updateInertiaTensor();
  // With mass 0, setMassProps marks the body static. This replaces that flag, because Bullet works
  // out a speed for kinematic bodies but not for static ones.
  body_->setCollisionFlags(isSimulated() ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
  body_->forceActivationState(DISABLE_DEACTIVATION);
  world_.dynamics().addRigidBody(body_.get());
}

void RigidBodyComponent::placeAtNode() {
  const btTransform place(toBullet(target_.rotation), toBullet(target_.position));
  body_->setLinearVelocity({0, 0, 0});
  body_->setAngularVelocity({0, 0, 0});
  body_->setCenterOfMassTransform(place);
  // For a kinematic body the call above stores the previous pose here, and Bullet would read the
  // difference as speed. Equal poses make the jump a plain placement.
  body_->setInterpolationWorldTransform(place);
}

// Bit by bit, so that Bullet sees the speed of the node and not a jump.
void RigidBodyComponent::approachNode(float share) {
  if (isSimulated()) return;
  const btTransform& now = body_->getWorldTransform();
  const Quat rotation = glm::slerp(fromBullet(now.getRotation()), target_.rotation, share);
  const Vec3 position = glm::mix(fromBullet(now.getOrigin()), target_.position, share);
  body_->setWorldTransform(btTransform(toBullet(rotation), toBullet(position)));
}

void RigidBodyComponent::writeNode() {
  if (!isSimulated()) return;
  const btTransform& place = body_->getWorldTransform();
  node()->transform()->SetWorldPosition(fromBullet(place.getOrigin()));
  node()->transform()->SetWorldRotation(fromBullet(place.getRotation()));
  // Read back from the node, because the conversion to the parent's frame may round and readNode
  // compares exactly.
  written_ = localPose();
}

RigidBodyComponent::Pose RigidBodyComponent::localPose() const {
  return {node()->transform()->GetLocalPosition(), node()->transform()->GetLocalRotation()};
}

}  // namespace kelsa::engine
