#pragma once

#include <any>
#include <functional>
#include <memory>

#include "framework/sprites/touch_listener.h"

namespace kelsa {

/// A ready-made listener: a touch area, a layer and callbacks, each of which gets the argument set with it.
class BaseTouchClass : public TouchListener {
 public:
  using PressCallback = std::function<void(BaseTouchClass& listener, const std::any& cbargs)>;
  using MoveCallback =
      std::function<void(BaseTouchClass& listener, Vec2 start, Vec2 point, const std::any& cbargs)>;

  void bindrectnode(std::shared_ptr<const TouchArea> rect) { bindrectnode_ = std::move(rect); }
  void setLayer(int layer) { layer_ = layer; }
  void setPressCallBack(PressCallback callback, std::any cbargs = {});
  void setMoveCallBack(MoveCallback callback, std::any cbargs = {});

  [[nodiscard]] bool isTouch(Vec2 pt) const override;
  [[nodiscard]] int getLayer() const override { return layer_; }
  void touchPressCallBack() override;
  void touchMoveCallBack(Vec2 pixel_pt) override;
  void setPressStat(bool state, std::optional<Vec2> touchPix) override;
  [[nodiscard]] bool getPressStat() const override { return press_state_; }

  /// When set, the listener is untouchable while this answers false.
  std::function<bool(const std::any&)> checkShowFunction;
  std::any checkShowFunctionArgs;

 private:
  std::shared_ptr<const TouchArea> bindrectnode_;
  int layer_ = 0;
  PressCallback press_callback_;
  std::any press_args_;
  MoveCallback move_callback_;
  std::any move_args_;
  bool press_state_ = false;
  std::optional<Vec2> touch_pixel_;
};

}  // namespace kelsa
