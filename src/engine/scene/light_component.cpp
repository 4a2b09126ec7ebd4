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

void LightComponent::SetLocalDirection(Vec3 direction) {
  if (direction != Vec3(0.0F)) direction_ = glm::normalize(direction);
}

Vec3 LightComponent::worldDirection() const {
  return node() && node()->transform() ? node()->transform()->GetWorldRotation() * direction_ : direction_;
}

}  // namespace kelsa::engine
