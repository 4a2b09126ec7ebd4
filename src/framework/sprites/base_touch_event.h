#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/touch_info.h"
#include "framework/sprites/touch_listener.h"

namespace kelsa {

class Context;

/// Gives each press to the topmost listener under the finger, and then that listener the finger's moves.
/// The context has one, to which a render controller hands every touch record. Listeners are held weakly.
class BaseTouchEvent {
 public:
  using Listener = std::shared_ptr<TouchListener>;
  using Listeners = std::vector<std::weak_ptr<TouchListener>>;

  struct Top {
    int layer = 0;
    Listener listener;  ///< Null, with layer 0, when there is none.
  };

  struct PressState {
    bool pressed = false;
    Listener listener;  ///< Null when no pressed one has a layer above 0.
  };

  explicit BaseTouchEvent(Context& context) : context_(context) {}

  /// Forgets all listeners and the held press.
  void Initialize();

  /// A listener is in each list at most once.
  void AddListenEvent(engine::TouchType event, const Listener& nodeObj);
  void RemoveListenEvent(engine::TouchType event, const Listener& nodeObj);

  void OnTouch(const engine::TouchInfo& touchinfo);

  /// Within a layer, these two choose the first of the list.
  [[nodiscard]] static Top GetMaxLayerOnTouch(Vec2 pixelPt, const Listeners& list);
  [[nodiscard]] static PressState GetNodePressState(const Listeners& list);

  /// Ends the press of every move listener.
  void releaseAllObj();

 private:
  void press(Vec2 point);
  void move(Vec2 point);
  void release();

  Context& context_;
  std::map<engine::TouchType, Listeners> event_arrays_;
  std::weak_ptr<TouchListener> press_obj_;
};

}  // namespace kelsa
