#include "framework/sprites/node_utils.h"

#include <numbers>

namespace kelsa::NodeUtils {
namespace {

void setDepth(engine::RenderComponent& render, float depth) {
  const Vec3 point(1.0F, 1.0F, depth);
  render.SetBindBox({point, point});
}

}  // namespace

void SetLayer(engine::RenderComponent& render, DrawLayer& state, int layer, float screenheight) {
  setDepth(render, state.layermin.emplace(-screenheight * static_cast<float>(layer)));
}

void SetLayerFix(engine::RenderComponent& render, const DrawLayer& state, Vec3 pos) {
  if (state.layermin) setDepth(render, *state.layermin - 2.0F * pos.y);
}

Quat turnAbout(Vec3 axis, std::optional<float> angle) {
  return glm::angleAxis(angle.value_or(std::numbers::pi_v<float>), axis);
}

}  // namespace kelsa::NodeUtils
