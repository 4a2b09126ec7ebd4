#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/controllers.h"
#include "ludo/protocol/logic_constants.h"

namespace kelsa::ludo {

class LudoGame;
class MatchController;

/// Starts a match at each mode string, and hands it the frames and all other messages. A mode string that
/// comes before the scene is built waits for it, together with everything that follows.
class LogicController final : public LogicControllerBase {
 public:
  /// It shares the facade with the render controller.
  explicit LogicController(std::shared_ptr<LudoGame> game);
  ~LogicController() override;

  void Initialize() override;
  void OnUpdate(double dt) override;
  void OnData(std::string_view text) override;

  /// `OnData` without its debug line.
  void dispatch(std::string_view text);
  /// Hands a message to the match; without one it is dropped.
  void forward(std::string_view text);

  // These two need the built scene.

  /// Ends the match and clears the board.
  bool Reset();
  /// Starts a new match; any mode but online and audience is a local one.
  bool SetGameType(vstype mode, std::optional<gametype> type);

  /// Null when none runs. Valid until the next mode string.
  [[nodiscard]] const MatchController* match() const { return match_.get(); }
  /// Of the last match that was started.
  [[nodiscard]] std::optional<vstype> vs_type() const { return vs_type_; }

 private:
  void deliver(std::string_view text);
  /// Ends the match and starts none.
  void refuse(std::string_view text, std::string_view reason);
  void deliverEarlyMessages();

  std::shared_ptr<LudoGame> game_;
  std::optional<vstype> vs_type_;
  std::unique_ptr<MatchController> match_;
  std::vector<std::string> early_messages_;
};

}  // namespace kelsa::ludo
