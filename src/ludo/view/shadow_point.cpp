/*
 * Grows a sprite from nothing after Active() and hides it once its time is up.
 */
#include "ludo/view/shadow_point.h"

namespace kelsa::ludo {
namespace {

constexpr double kLifetime = 0.4;
constexpr double kGrowthPerSecond = 1.5;

}  // namespace

ShadowPoint::ShadowPoint(Stage stage, playercolor color)
    : sprite_(stage.sprite(LudoDefined::shadowimage[color], L_SHADOW)),
      originalscale_(0.625F * stage.scale()) {}

void ShadowPoint::Active(Vec2 pos) {
  cumtime_ = 0;
  sprite_->SetLocalPosition(Vec3(pos, 0));
  sprite_->SetShow(true);
}

void ShadowPoint::rescale(float ratio) {
  // Update() sets the sprite's scale from this value, so rescaling the sprite alone would last
  // only until the next frame.
  originalscale_ *= ratio;
  ludo::rescale(*sprite_, ratio);
}

void ShadowPoint::Update(double def) {
  if (!cumtime_) return;
  // At the full 0.4 seconds this reaches 0.6 times originalscale_.
  const double size = originalscale_ * kGrowthPerSecond * *cumtime_;
  sprite_->SetLocalScale(Vec3(size, size, 1));
  *cumtime_ += def;
  if (*cumtime_ <= kLifetime) return;
  cumtime_.reset();
  sprite_->SetShow(false);
}

}  // namespace kelsa::ludo
