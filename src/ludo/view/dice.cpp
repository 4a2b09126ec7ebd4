#include "ludo/view/dice.h"

namespace kelsa::ludo {

Dice::Dice(Stage stage, int num, int r) {
  // The row is laid out in screen pixels; only the faces follow the scale.
  const Vec2 centre = Vec2(70 * num, 30 + 60 * (r - 1)) - Vec2(stage.resolution()) / 2.0F;
  const float half = 30 * stage.scale();
  bind_ = {centre - half, centre + half};
  sprite_ = stage.sprite(LudoDefined::dicesresult.at(num - 1), std::nullopt, centre);
  sprite_->SetShow(true);
}

}  // namespace kelsa::ludo
