#include "framework/sprites/base_touch_event.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "framework/context.h"

namespace kelsa {
namespace {

using enum engine::TouchType;

// A copy, so that a listener may change the list while it is asked.
std::vector<BaseTouchEvent::Listener> living(const BaseTouchEvent::Listeners& list) {
  std::vector<BaseTouchEvent::Listener> listeners;
  for (const auto& held : list) {
    if (auto listener = held.lock()) listeners.push_back(std::move(listener));
  }
  return listeners;
}

void keepIfHigher(BaseTouchEvent::Top& top, const BaseTouchEvent::Listener& listener) {
  if (const int layer = listener->getLayer(); layer > top.layer) top = {layer, listener};
}

}  // namespace

void BaseTouchEvent::Initialize() {
  event_arrays_.clear();
  press_obj_.reset();
}

void BaseTouchEvent::AddListenEvent(engine::TouchType event, const Listener& nodeObj) {
  Listeners& list = event_arrays_[event];
  std::erase_if(list, [](const auto& held) { return held.expired(); });
  if (std::ranges::none_of(list, [&](const auto& held) { return held.lock() == nodeObj; })) {
    list.push_back(nodeObj);
  }
}

void BaseTouchEvent::RemoveListenEvent(engine::TouchType event, const Listener& nodeObj) {
  std::erase_if(event_arrays_[event], [&](const auto& held) { return held.lock() == nodeObj; });
}

void BaseTouchEvent::OnTouch(const engine::TouchInfo& touchinfo) {
  const BaseConstants& screen = context_.basedefine;
  for (int i = 1; i <= touchinfo.GetPointCount(); ++i) {
    const engine::TouchType type = touchinfo.GetTouchType(i);
    const Vec2 point = touchinfo.pixelPoint(i, context_.engine.GetResolution());
    context_.log.debug_log("touch type:%d screen x:%.1f y:%.1f", type, point.x + screen.screenwidth / 2.0,
                           screen.screenhight / 2.0 - point.y);
    if (type == TT_PRESS) press(point);
    if (type == TT_MOVE) move(point);
    if (type == TT_RELEASE) release();
  }
}

void BaseTouchEvent::press(Vec2 point) {
  const Top on_press = GetMaxLayerOnTouch(point, event_arrays_[TT_PRESS]);
  const Top on_move = GetMaxLayerOnTouch(point, event_arrays_[TT_MOVE]);
  const Top on_release = GetMaxLayerOnTouch(point, event_arrays_[TT_RELEASE]);
  const Top& holder = on_move.layer > on_release.layer ? on_move : on_release;
  // A tie between lists at the top gives the press to nobody.
  if (on_press.layer > holder.layer) {
    on_press.listener->touchPressCallBack();
  } else if (holder.layer > on_press.layer && on_move.layer != on_release.layer) {
    holder.listener->setPressStat(true, point);
    press_obj_ = holder.listener;
  }
}

void BaseTouchEvent::move(Vec2 point) {
  if (const auto top = GetNodePressState(event_arrays_[TT_MOVE]).listener) top->touchMoveCallBack(point);
}

void BaseTouchEvent::release() {
  if (const auto holder = std::exchange(press_obj_, {}).lock()) holder->setPressStat(false, std::nullopt);
  releaseAllObj();
}

BaseTouchEvent::Top BaseTouchEvent::GetMaxLayerOnTouch(Vec2 pixelPt, const Listeners& list) {
  Top top;
  for (const Listener& listener : living(list)) {
    if (listener->isTouch(pixelPt)) keepIfHigher(top, listener);
  }
  return top;
}

BaseTouchEvent::PressState BaseTouchEvent::GetNodePressState(const Listeners& list) {
  bool pressed = false;
  Top top;
  for (const Listener& listener : living(list)) {
    if (!listener->getPressStat()) continue;
    pressed = true;
    keepIfHigher(top, listener);
  }
  return {pressed, top.listener};
}

void BaseTouchEvent::releaseAllObj() {
  for (const Listener& listener : living(event_arrays_[TT_MOVE])) listener->setPressStat(false, std::nullopt);
}

}  // namespace kelsa
