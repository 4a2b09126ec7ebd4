/*
 * Puts one prop's picture on a cell and, for a fence, plays a blink there. The pictures and the
 * touch area hang on one root node, so placing the root moves them together; the blink skeleton
 * stands apart from the root and is placed and rescaled on its own. A blink needs show() first,
 * which creates the skeleton, then startObsAni(), then Update() until its end.
 */
#include "ludo/view/props.h"

#include <fmt/core.h>

#include "engine/scene/bind_rect_component.h"
#include "framework/nodes/trans_node.h"
#include "framework/sprites/base_image_node.h"
#include "framework/sprites/base_spine_node.h"

namespace kelsa::ludo {
namespace {

struct Look {
  std::string_view image;
  std::string_view backing;
};

// The two dice types are settled before the subtype is looked at. PROP_SUB_EDIT shares its main
// picture with a marker without a subtype, and the backing tells them apart.
Look lookOf(proptype type, std::optional<propsubtype> subtype) {
  const auto& images = LudoDefined::props;
  if (type == PROP_TYPE_ROLL) return {images.diceagain};
  if (type == PROP_TYPE_SET_DICE) return {images.controlldice};
  if (subtype == PROP_SUB_SYSTEM) return {images.props.sys};
  if (subtype == PROP_SUB_EDIT) return {images.props.final, images.props.edit};
  return {images.props.final};
}

}  // namespace

Props::Props(Stage stage, proptype kind, std::optional<propsubtype> subkind, Pos cell)
    : type(kind),
      subtype(subkind),
      pos(cell),
      stage_(stage),
      root_(std::make_unique<dorviknode::TransNode>(stage.context())) {
  stage.log().debug_log("props:new for type:%d%s board_id:%d x:%d y:%d", type,
                        subtype ? fmt::format(" subtype:{}", static_cast<int>(*subtype)) : "", pos.player_id,
                        pos.x, pos.y);
  const Look look = lookOf(type, subtype);
  if (!look.backing.empty()) {
    backing_ = stage.sprite(look.backing, L_RING);
    root_->AttachNode(*backing_);
  }
  image_ = stage.sprite(look.image, L_PROPS);
  root_->AttachNode(*image_);
  // The area is centred on the root and already scaled: a picture 48 wide at scale 0.5 reaches
  // from -12 to 12 in x. A picture without a size gives an empty area.
  const Vec2 half = Vec2(image_->GetSize().value_or(Vec3{})) * stage.scale() / 2.0F;
  touch_ = &root_->node->add<engine::BindRectComponent>(Rect{-half, half});
}

Props::~Props() = default;

void Props::show(Vec2 position) {
  shown_ = true;
  root_->SetLocalPosition(Vec3(position, 0));
  if (backing_) backing_->SetShow(true);
  image_->SetShow(true);
  if (type != PROP_TYPE_SET_OBSTACLE) return;
  if (!blink_) blink_ = stage_.skeleton(LudoDefined::props.obs_ani, L_PROPS);
  blink_->SetLocalPosition(Vec3(position, 0));
}

void Props::hide() {
  shown_ = false;
  blinking_ = false;
  if (backing_) backing_->SetShow(false);
  image_->SetShow(false);
  if (blink_) blink_->hide();
}

bool Props::isSelected(Vec2 pt) const {
  return touch_->Intersect(pt);
}

void Props::rescale(float ratio) {
  touch_->setRect({touch_->rect().min * ratio, touch_->rect().max * ratio});
  root_->SetLocalPosition(root_->GetLocalPosition() * ratio);
  // The pictures are not moved, because the root has just carried them along.
  if (backing_) ludo::rescale(*backing_, ratio, false);
  ludo::rescale(*image_, ratio, false);
  if (blink_) ludo::rescale(*blink_, ratio);
}

void Props::startObsAni() {
  if (!blink_) return;
  blinking_ = true;
  blink_->startAnimation("animation", false);
}

bool Props::Update(double def) {
  if (!blink_ || !blink_->isshow) return false;
  // An ended blink is not advanced again.
  if (blinking_) blinking_ = !advanceToEnd(*blink_, def);
  return !blinking_;
}

}  // namespace kelsa::ludo
