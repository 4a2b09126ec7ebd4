#pragma once

#include <memory>

#include "framework/controllers.h"

namespace kelsa::ludo {

class LudoGame;

/// Hands the entry object's frames and touches to the facade, once there is a window. It shares the facade
/// with the logic controller.
class RenderController final : public RenderControllerBase {
 public:
  explicit RenderController(std::shared_ptr<LudoGame> game) : game_(std::move(game)) {}

  void Preload() override;
  void OnWindowCreated() override;
  void OnUpdate(double dt) override;
  void OnTouch(const engine::TouchInfo& touchInfo) override;

 private:
  std::shared_ptr<LudoGame> game_;
  bool window_created_ = false;
};

}  // namespace kelsa::ludo
