#pragma once

#include <string_view>

#include "engine/core/touch_info.h"

// What kelsamain asks of a game. The logic controller is always called before the render controller, and
// time steps are seconds. As they stand, the two classes are a game that does nothing.

namespace kelsa {

class LogicControllerBase {
 public:
  virtual ~LogicControllerBase() = default;

  virtual void Initialize() {}
  virtual void OnUpdate(double /*dt*/) {}
  /// One message of the host, unchanged.
  virtual void OnData(std::string_view /*text*/) {}
  virtual void Exit() {}
};

class RenderControllerBase {
 public:
  virtual ~RenderControllerBase() = default;

  /// Runs once, before the screen's size is known.
  virtual void Preload() {}
  /// Runs at every resize, once the base constants hold the new size.
  virtual void OnWindowCreated() {}
  virtual void OnUpdate(double /*dt*/) {}
  virtual void OnTouch(const engine::TouchInfo& /*touch*/) {}
  virtual void Exit() {}
};

}  // namespace kelsa
