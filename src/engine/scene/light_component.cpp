/*
 * A light lists itself in the scene while it lives, but gets its shadow cameras on attachment,
 * since they become components of its node.
 */
#include "engine/scene/light_component.h"

#include "engine/scene/engine.h"
#include "engine/scene/transform_component.h"

namespace kelsa::engine {

LightComponent::LightComponent(Engine& engine, LightType type) : engine_(engine), type_(type) {
  engine_.scene.lights.push_back(this);
}

LightComponent::~LightComponent() {
  std::erase(engine_.scene.lights, this);
}

void LightComponent::onAttach() {
  const IVec2 size = type_ == LightType::LT_POINT ? kCubeTiles * 512 : IVec2(1024);
  for (CameraComponent*& camera : shadow_cameras_) {
    camera = &node()->add<CameraComponent>(engine_, size);
    // The camera's constructor has just listed it with the scene's cameras.
    std::erase(engine_.scene.cameras, camera);  // The shadow pass draws it.
    camera->automatic_lens = true;
    camera->Activate();
  }
}

void LightComponent::SetLocalDirection(Vec3 direction) {
  // A zero vector cannot be normalized, so it leaves the direction as it was.
  if (direction != Vec3(0.0F)) direction_ = glm::normalize(direction);
}

Vec3 LightComponent::worldDirection() const {
  // Rotation alone is applied, so the result keeps its length whatever the node's scale.
  return node() && node()->transform() ? node()->transform()->GetWorldRotation() * direction_ : direction_;
}

}  // namespace kelsa::engine
