#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/app_invoker.h"
#include "framework/controllers.h"
#include "framework/entry.h"
#include "framework/frame_timer.h"

namespace kelsa {

namespace engine {
class Node;
}

/// The entry object of a game: it turns the calls of the engine and the host into calls of the game's two
/// controllers. An error in a controller's update, message handling or exit is logged, and the game goes on.
class kelsamain final : public Entry {
 public:
  explicit kelsamain(Context& context);
  ~kelsamain() override;

  bool Initialize() override;
  /// A size that is not positive is ignored.
  void OnResizeView(int x, int y, int width, int height) override;
  void Update() override;
  void OnTouch(const engine::TouchInfo& touch) override;
  bool OnData(std::string_view text) override;
  /// Until OnResume, timers stand still and the controllers get time steps of 0.
  bool OnPause() override;
  bool OnResume() override;
  void Abort() override;

  /// A game replaces both before Initialize, which calls each once.
  std::function<std::shared_ptr<LogicControllerBase>()> logicControllerCreator = [] {
    return std::make_shared<LogicControllerBase>();
  };
  std::function<std::shared_ptr<RenderControllerBase>()> renderControllerCreator = [] {
    return std::make_shared<RenderControllerBase>();
  };

 private:
  void createMainCamera();

  FrameTimer frame_timer_;
  bool timer_pause_ = true;
  std::optional<AppInvoker> app_invoker_;
  std::unique_ptr<engine::Node> maincamera_;
  // The logic controller goes first at the end, as it may still use what the render controller shows.
  std::shared_ptr<RenderControllerBase> render_controller_;
  std::shared_ptr<LogicControllerBase> logic_controller_;
};

}  // namespace kelsa
