/*
 * Builds a rigid body for a model and sphere obstacles on the head from a JSON file, then switches
 * them in two independent ways. Enabling lets the model go and disabling seats it again, while
 * solidity decides whether the bodies have a shape to collide with.
 */
#include "desktop/mienlift/model_physics.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/json_field.h"
#include "models/model_node.h"

namespace kelsa::desktop {
namespace {

using engine::JsonField;

constexpr float kLargest = 1000;

engine::ShapeType shapeType(const JsonField& shape) {
  const std::string word = shape.text();
  if (word != "sphere" && word != "box") shape.fail(R"(is neither "sphere" nor "box")");
  return word == "box" ? engine::ShapeType::CST_BOX : engine::ShapeType::CST_SPHERE;
}

}  // namespace

ModelPhysics::ModelPhysics(Context& context, const std::string& path, dorviknode::ModelNode& model,
                           dorviknode::TransNode& head)
    : model_(model) {
  const nlohmann::json document = JsonField::load(context.core.files, path);
  const JsonField file(document, path);
  const engine::ShapeType type = shapeType(file["shape"]);
  // Creates the model's rigid body, which the lines below adjust. The shape is fitted to the
  // model's bounding box, so the file names only its type.
  addBody(model_, engine::fitShape(type, model_.GetBindBox(), nullptr, nullptr),
          file["mass"].numberWithin(0, kLargest));
  engine::RigidBodyComponent& body = *model_.rigid;
  body.setSimulated(false);
  // Gravity and bounce are optional; without them the body keeps the values it was created with.
  if (const auto gravity = file.find("gravity")) body.gravity_scale = gravity->numberWithin(-10, 10);
  if (const auto bounce = file.find("bounce")) body.restitution = bounce->numberWithin(0, 1);

  for (const JsonField& record : file.list("obstacles")) {
    auto& obstacle = *obstacles_.emplace_back(std::make_unique<dorviknode::TransNode>(context));
    head.AttachNode(obstacle);
    obstacle.SetLocalPosition(Vec3(record["position"].numbers(3)));
    addBody(obstacle, engine::SphereShape{record["radius"].numberWithin(0, kLargest)}, 0);
    obstacle.rigid->restitution = 1;  // So that the model's own share decides.
  }
}

// Keeps the shape beside the body, because setSolid replaces it with an empty one and needs it
// again later.
void ModelPhysics::addBody(dorviknode::TransNode& node, const engine::CollisionShape& shape, float mass) {
  node.RigidBodyComponent(shape, mass);
  bodies_.push_back({node.rigid, shape});
}

void ModelPhysics::EnablePhysics() {
  // A filled seat_ also marks the physics as enabled. A second call must not store the place that
  // the model has moved to since.
  if (!seat_) seat_ = {model_.GetLocalPosition(), model_.GetLocalRotation()};
  model_.rigid->setSimulated(true);
}

void ModelPhysics::DisablePhysics() {
  if (!seat_) return;
  // Simulation stops before the model is put back on its seat.
  model_.rigid->setSimulated(false);
  model_.SetLocalPosition(seat_->position);
  model_.SetLocalRotation(seat_->rotation);
  seat_.reset();
}

void ModelPhysics::setSolid(bool solid) {
  if (std::exchange(solid_, solid) == solid) return;
  for (const Body& body : bodies_) {
    // Only the shape changes: the body's present mass is passed in again.
    body.rigid->Initialize(solid ? body.shape : engine::CollisionShape{}, body.rigid->mass());
  }
}

}  // namespace kelsa::desktop
