/*
 * Sizes a skeleton by the global scale and plays one named animation at a time. startAnimation
 * empties the queue and restores the bind pose before it queues the new animation, and
 * updateAnimation then advances it and reports its end.
 */
#include "framework/sprites/base_spine_node.h"

#include <utility>

namespace kelsa {

BaseSpineNode::BaseSpineNode(Context& context) : SpineNode(context) {
  applyGlobalScale();
  render->dynamic_batch = true;
  SetCull(false);
}

void BaseSpineNode::SetLocalPosition(Vec3& pos) {
  pos.z = 0.0F;
  // The const view selects the other overload; without it this function would call itself forever.
  SetLocalPosition(std::as_const(pos));
}

void BaseSpineNode::SetShow(bool show) {
  // The exchange is evaluated last, so only a show made once the global scale is set uses up the
  // single correction.
  if (show && context_.basedefine.globalscale_set && !std::exchange(scale_updated_, true)) applyGlobalScale();
  SpineNode::SetShow(show);
}

void BaseSpineNode::startAnimation(std::optional<std::string_view> name, bool loop, float delayInterval) {
  if (!name) return;
  nowAnimationName = *name;
  ClearAnimation();
  BindPose();
  PushAnimation(nowAnimationName, loop, delayInterval);
  SetShow(true);
}

void BaseSpineNode::hide() {
  ClearAnimation();
  SetShow(false);
}

void BaseSpineNode::updateAnimation(double dt) {
  // The update happens inside the condition: a hidden node does not advance, while one without a
  // callback still does.
  if (!isshow || UpdateAnimation(dt) != Status::SP_ANIMATION_END || !animation_finish_) return;
  // Copies, since the callback may start another animation or replace itself.
  AnimationFinish{animation_finish_}(std::string(nowAnimationName));
}

void BaseSpineNode::applyGlobalScale() {
  SetLocalScale(spine_size * static_cast<float>(context_.basedefine.globalscale));
}

}  // namespace kelsa
