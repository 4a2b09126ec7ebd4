#include "framework/sprites/base_touch_class.h"

namespace kelsa {

void BaseTouchClass::setPressCallBack(PressCallback callback, std::any cbargs) {
  press_callback_ = std::move(callback);
  press_args_ = std::move(cbargs);
}

void BaseTouchClass::setMoveCallBack(MoveCallback callback, std::any cbargs) {
  move_callback_ = std::move(callback);
  move_args_ = std::move(cbargs);
}

bool BaseTouchClass::isTouch(Vec2 pt) const {
  if (checkShowFunction && !checkShowFunction(checkShowFunctionArgs)) return false;
  return bindrectnode_ && bindrectnode_->isInBound(pt);
}

// Both call copies, since a callback may replace itself.
void BaseTouchClass::touchPressCallBack() {
  if (const auto callback = press_callback_) callback(*this, std::any(press_args_));
}

void BaseTouchClass::touchMoveCallBack(Vec2 pixel_pt) {
  if (const auto callback = move_callback_; callback && press_state_) {
    callback(*this, touch_pixel_.value_or(pixel_pt), pixel_pt, std::any(move_args_));
  }
}

void BaseTouchClass::setPressStat(bool state, std::optional<Vec2> touchPix) {
  press_state_ = state;
  touch_pixel_ = touchPix;
}

}  // namespace kelsa
