/*
 * Sets up a quad node that filters the picture of the layer before it, and switches it on and off.
 * Initialize queues the node, binds that layer's texture and hands the shader a 3 by 3
 * neighbourhood of offsets. Switch flips turnUp and shows or hides the node to match.
 */
#include "effects/face/denoise.h"

#include <tuple>

#include "camera/render_queue.h"
#include "engine/core/invariant.h"
#include "engine/scene/engine.h"

namespace kelsa {

void denoise::Initialize() {
  constexpr int kLayer = 1;
  std::ignore = node.CreateResource("comm:documents/material/denoise.material", /*flip=*/true);
  node.SetShow(true);
  node.SetCull(false);
  queue_.Queue(kLayer, node);
  invariant(queue_.GetLink(kLayer) == renderqueue::CAMERA_LAYER_ZERO,
            "The layer before is layer zero, which never leaves the chain, so this stays right.");
  node.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, queue_.GetTexture(queue_.GetLink(kLayer)));

  const Vec2 pixel = 1.0F / Vec2(context_.engine.GetResolution());
  // On a 1000 by 500 screen the nine offsets run from (-0.001, 0.002) through zero to (0.001,
  // -0.002).
  std::vector<Vec2> offsets;
  for (const int row : {1, 0, -1}) {
    for (const int column : {-1, 0, 1}) offsets.push_back(Vec2(column, row) * pixel);
  }
  const auto set = [&](std::string_view name, engine::Parameter value) {
    node.SetParameter(context_.engine.graphics.materials.NewParameterSlot(engine::SlotKind::UNIFORM, name),
                      std::move(value));
  };
  set("UNIFORM_WIDTH_OFFSET", pixel.x);
  set("UNIFORM_HEIGHT_OFFSET", pixel.y);
  set("UNIFORM_OFFSETS", std::move(offsets));
  // Keeps the switch in step with SetShow(true) above, also when Initialize runs again.
  turnUp = true;
}

void denoise::Switch() {
  turnUp = !turnUp;
  turnUp ? TurnOn() : TurnOff();
  context_.log.LOG(turnUp ? "turn on the denoise node: " : "turn off the denoise node: ");
}

}  // namespace kelsa
