/*
 * Makes the nodes that the board's pieces are built from, and holds the helpers that convert,
 * advance and rescale them. Each maker loads the resource, hides the node and sets its layer, so
 * the caller decides when it appears. Positions have their origin in the middle of the screen,
 * with y pointing up.
 */
#include "ludo/view/stage.h"

#include <cmath>
#include <tuple>

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "framework/nodes/trans_node.h"
#include "framework/sprites/base_image_node.h"
#include "framework/sprites/base_spine_node.h"

namespace kelsa::ludo {

Log& Stage::log() const {
  return context_->log;
}

IVec2 Stage::resolution() const {
  return context_->engine.GetResolution();
}

ScreenPos Stage::toScreen(Vec2 point) const {
  // These numbers reach the host as text, where the noise of single precision would show.
  const auto tidy = [](double pixels) { return std::round(pixels * 1000) / 1000; };
  // The result counts from the top left corner with y pointing down: on a screen of 800 by 600,
  // (-100, 50) becomes (300, 250).
  return {tidy(point.x + screen().screenwidth / 2.0), tidy(screen().screenhight / 2.0 - point.y)};
}

std::unique_ptr<BaseImageNode> Stage::sprite(std::string_view image, std::optional<ludolayer> layer,
                                             Vec2 position) const {
  auto node = std::make_unique<BaseImageNode>(*context_);
  std::ignore = node->CreateResource(std::string(image));
  node->SetShow(false);
  node->SetLocalPosition(Vec3(position, 0));
  // Without a layer the node keeps the one it was created with.
  if (layer) node->SetLayer(static_cast<int>(*layer));
  return node;
}

std::unique_ptr<BaseImageNode> Stage::backdrop(std::string_view image, ludolayer layer) const {
  auto node = std::make_unique<BaseImageNode>(*context_);
  std::ignore = node->CreateResource(std::string(image), false, std::string(LudoDefined::backdrop_material));
  node->SetShow(false);
  node->SetLayer(static_cast<int>(layer));
  return node;
}

std::unique_ptr<BaseSpineNode> Stage::skeleton(const SpineResource& resource, ludolayer layer,
                                               Vec2 position) const {
  auto node = std::make_unique<BaseSpineNode>(*context_);
  std::ignore = node->CreateResource(resource.atlas, resource.skel, resource.material);
  node->SetShow(false);
  node->SetLocalPosition(Vec3(position, 0));
  node->SetLayer(static_cast<int>(layer));
  return node;
}

// Each call moves the animation on, so asking twice in a frame would play it too fast.
bool advanceToEnd(BaseSpineNode& node, double seconds) {
  return node.UpdateAnimation(seconds) == engine::spine::Status::SP_ANIMATION_END;
}

void rescale(dorviknode::TransNode& node, float ratio, bool move) {
  const Vec3 scale = node.GetLocalScale();
  node.SetLocalScale(Vec3(scale.x * ratio, scale.y * ratio, scale.z));
  // Pass false for `move` when a parent node already carries the position. Depth is left alone
  // here, as it is in the scale above.
  if (move) node.SetLocalPosition(node.GetLocalPosition() * Vec3(ratio, ratio, 1));
}

}  // namespace kelsa::ludo
