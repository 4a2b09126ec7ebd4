#pragma once

#include <optional>

#include "engine/scene/render_component.h"

namespace kelsa {

/// A node's place among the draw layers.
struct DrawLayer {
  std::optional<float> layermin;  ///< The depth of the layer itself; absent before SetLayer.
};

/// The rule that orders all sprites: a bigger layer lies further back.
namespace NodeUtils {

void SetLayer(engine::RenderComponent& render, DrawLayer& state, int layer, float screenheight = 10000.0F);

/// Within its layer, draws a node in front of those higher on the screen. Does nothing before SetLayer.
void SetLayerFix(engine::RenderComponent& render, const DrawLayer& state, Vec3 pos);

/// A turn by `angle` radians about an axis; half a turn without an angle.
[[nodiscard]] Quat turnAbout(Vec3 axis, std::optional<float> angle);

}  // namespace NodeUtils
}  // namespace kelsa
