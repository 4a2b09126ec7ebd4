/*
 * Keeps render components in the scene's list for as long as they live and works out the depth of
 * draw layers.
 */
#include "engine/scene/render_component.h"

#include "engine/scene/engine.h"

namespace kelsa::engine {

RenderComponent::RenderComponent(Engine& engine) : RenderObjectEntity(engine.graphics), engine_(engine) {
  engine_.scene.renders.push_back(this);
}

RenderComponent::~RenderComponent() {
  std::erase(engine_.scene.renders, this);
}

void RenderComponent::setRenderProperty(RenderProperty property, bool on) {
  on ? SetRenderProperty(property) : EraseRenderProperty(property);
}

std::optional<float> RenderComponent::layerDepth() const {
  // Without SetBindBox there is no layer, however flat the mesh. A centre with y 2 and z 3 gives
  // 5.
  if (!bind_box_ || bind_box_->size().x != 0.0F || bind_box_->size().z != 0.0F) return std::nullopt;
  return bind_box_->center().y + bind_box_->center().z;
}

}  // namespace kelsa::engine
