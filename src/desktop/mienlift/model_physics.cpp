#include "desktop/mienlift/model_physics.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "models/json_member.h"
#include "models/model_node.h"

namespace kelsa::desktop {
namespace {

using dorviknode::Member;

constexpr float kLargest = 1000;

float numberWithin(const Member& member, float min, float max) {
  const float number = member.number();
  if (number < min || number > max) member.fail(fmt::format("is not from {} to {}", min, max));
  return number;
}

engine::ShapeType shapeType(const Member& shape) {
  const std::string word = shape.text();
  if (word != "sphere" && word != "box") shape.fail(R"(is neither "sphere" nor "box")");
  return word == "box" ? engine::ShapeType::CST_BOX : engine::ShapeType::CST_SPHERE;
}

}  // namespace

ModelPhysics::ModelPhysics(Context& context, const std::string& path, dorviknode::ModelNode& model,
                           dorviknode::TransNode& head)
    : model_(model) {
  try {
    build(context, context.kelsajson.LoadJsonFile(path).value_or(nlohmann::json()), head);
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", path, error.what()));
  }
}

void ModelPhysics::build(Context& context, const nlohmann::json& document, dorviknode::TransNode& head) {
  const std::string no_folder;
  const Member file(document, "", no_folder);
  const engine::ShapeType type = shapeType(file["shape"]);
  addBody(model_, engine::fitShape(type, model_.GetBindBox(), nullptr, nullptr),
          numberWithin(file["mass"], 0, kLargest));
  engine::RigidBodyComponent& body = *model_.rigid;
  body.setSimulated(false);
  if (const auto gravity = file.find("gravity")) body.gravity_scale = numberWithin(*gravity, -10, 10);
  if (const auto bounce = file.find("bounce")) body.restitution = numberWithin(*bounce, 0, 1);

  for (const Member& record : file.list("obstacles")) {
    auto& obstacle = *obstacles_.emplace_back(std::make_unique<dorviknode::TransNode>(context));
    head.AttachNode(obstacle);
    obstacle.SetLocalPosition(Vec3(record["position"].numbers(3)));
    addBody(obstacle, engine::SphereShape{numberWithin(record["radius"], 0, kLargest)}, 0);
    obstacle.rigid->restitution = 1;  // So that the model's own share decides.
  }
}

void ModelPhysics::addBody(dorviknode::TransNode& node, const engine::CollisionShape& shape, float mass) {
  node.RigidBodyComponent(shape, mass);
  bodies_.push_back({node.rigid, shape});
}

void ModelPhysics::EnablePhysics() {
  if (!seat_) seat_ = {model_.GetLocalPosition(), model_.GetLocalRotation()};
  model_.rigid->setSimulated(true);
}

void ModelPhysics::DisablePhysics() {
  if (!seat_) return;
  model_.rigid->setSimulated(false);
  model_.SetLocalPosition(seat_->position);
  model_.SetLocalRotation(seat_->rotation);
  seat_.reset();
}

void ModelPhysics::setSolid(bool solid) {
  if (std::exchange(solid_, solid) == solid) return;
  for (const Body& body : bodies_) {
    body.rigid->Initialize(solid ? body.shape : engine::CollisionShape{}, body.rigid->mass());
  }
}

}  // namespace kelsa::desktop
