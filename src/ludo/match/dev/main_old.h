#pragma once

#include <iosfwd>
#include <memory>
#include <optional>

#include "framework/entry.h"
#include "framework/frame_timer.h"
#include "ludo/match/dev/opeartion.h"
#include "ludo/match/logic_controller.h"
#include "ludo/protocol/ludo_app_invoker.h"

namespace kelsa::dorviknode {
class CameraNode;
}

namespace kelsa::ludo {

/// The entry object for development, which drives the facade itself. On Windows and iOS it opens on a fixed
/// match, to be played with the test dice. It starts up at the first resize, once there is a board.
class main_old final : public Entry {
 public:
  /// With `replay` it feeds the match one message of the replay file every few seconds, and prints each to
  /// the console, which outlives it.
  main_old(Context& context, bool replay, std::ostream& console);
  ~main_old() override;

  bool Initialize() override;
  void OnResizeView(int x, int y, int width, int height) override;
  void Update() override;
  /// A frame without its replay step.
  void Ontime();
  void OnTouch(const engine::TouchInfo& touch) override;
  bool OnData(std::string_view text) override;
  bool OnPause() override;
  bool OnResume() override;
  void Abort() override;
  /// It has no post effect to switch.
  void EnablePostEffect(bool /*enable*/) {}

  bool Reset() { return logic_.Reset(); }
  bool SetGameType(vstype vs_type, std::optional<gametype> game_type);

  [[nodiscard]] const LudoGame& ludogame() const { return *game_; }
  [[nodiscard]] const LogicController& logic() const { return logic_; }

 private:
  void takeScreenSize(int width, int height);
  void startUp();
  void logMessage(std::string_view text) const;
  /// False when a message was due and had nowhere to go.
  bool replayStep();

  LudoAppInvoker app_invoker_;
  FrameTimer frame_timer_;
  std::unique_ptr<dorviknode::CameraNode> maincamera_;
  std::shared_ptr<LudoGame> game_;
  LogicController logic_;
  std::optional<opeartion> opeartion_;  ///< While the replay switch is on.
  std::int64_t time_ = 0;               ///< Of the last replay step, in seconds of the wall clock.
};

}  // namespace kelsa::ludo
