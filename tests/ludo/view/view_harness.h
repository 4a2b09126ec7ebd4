#pragma once

#include <string>
#include <vector>

#include "ludo/rules/match_controller.h"
#include "ludo/view/drawer.h"
#include "ludo/view/ludo_game.h"
#include "ludo/view/render_controller.h"
#include "tests/support/world.h"

namespace kelsa::test {

/// A match with four seats that decides nothing. It files what it hears among the host's messages, so that
/// sounds and reports keep their order.
class ListeningMatch : public ludo::MatchController {
 public:
  static constexpr int kReportCode = 1000;

  ListeningMatch(Log& log, RecordingHost& host);

  ludo::Player& player(int seat) { return *findPlayer(seat); }

  void start() override {}
  void onUpdate() override {}
  void OnData(std::string_view /*text*/) override {}
  void onChessClick(int player_id, int chess_id, bool userclick) override;
  void onDiceSelected(int dice_num) override;
  void onSelectPath(int board_id, int x, int y) override;
  void onPropsConfirm(int board_id, int x, int y, int rst) override;
  void onSelectChessAnimateFinish() override;
  void onMoveChessAnimateFinish(int player_id, int chess_id) override;
  void onChessHitAnimateFinish(int player_id, int chess_id, const ludo::Walk& movePath) override;
  void onChessCryAnimateFinish(int player_id, int chess_id) override;

  ludo::Walk path_home;  ///< Of the last knock-down.

 private:
  void hear(std::string event) { host_.messages.push_back({kReportCode, std::move(event)}); }

  RecordingHost& host_;
};

/// The real presentation behind the real entry object, with a drawer to drive it.
class ViewHarness : public World {
 private:
  std::shared_ptr<ludo::LudoGame> game_ = std::make_shared<ludo::LudoGame>(context);
  std::shared_ptr<ludo::RenderController> screen_ = std::make_shared<ludo::RenderController>(game_);

 public:
  using Events = std::vector<std::string>;

  /// There is no window yet.
  explicit ViewHarness(Platform platform = Platform::Android);

  /// Makes the window and sets all chessmen up at home.
  void open(IVec2 size, ludo::playercolor seat3 = ludo::COLOR_BLUE);
  /// In the model and on screen.
  void place(int seat, int chess_id, ludo::Pos pos);
  /// Shows four names, drawn as the desktop host draws them.
  void showNames();
  /// Stacks, eight props, names, a lit base and two chessmen to choose from.
  void layOutMidGame();

  void frame(int count = 1) { runFrames(count); }
  /// The sounds and reports since the last call.
  Events heard();
  /// Runs until nothing moves, and a while longer in case something is reported twice.
  Events settle();
  /// Points are in board space.
  Events press(Vec2 point);
  [[nodiscard]] engine::TouchPoint touch(engine::TouchType type, Vec2 point) const;

  ludo::LudoGame& game = *game_;
  ludo::RenderController& screen = *screen_;
  ListeningMatch match{log, host};
  ludo::Drawer drawer{game, ludo::GAME_VS_LOCAL};
};

}  // namespace kelsa::test
