#pragma once

#include "ludo/match/fence_choice.h"
#include "ludo/match/server_match.h"

namespace kelsa::ludo {

/// A server's match with the user in seat 3. The user's own choices are applied at once and sent to the host;
/// every other seat moves when the server says so. What has been applied is echoed.
class OnlineController final : public ServerMatch {
 public:
  OnlineController(LudoGame& game, std::optional<gametype> game_type);

  void OnData(std::string_view text) override;

  void onChessClick(int player_id, int chess_id, bool userclick) override;
  void onChessClick(int player_id, int chess_id, bool userclick, int initiative);
  void onSelectPath(int board_id, int x, int y) override;
  void onPropsConfirm(int board_id, int x, int y, int rst) override;

  void onSelectChessAnimateFinish() override;
  void onMoveChessAnimateFinish(int player_id, int chess_id) override;

 private:
  // Receiving, turns, dice and snapshots: online_controller.cpp.
  void handleOpeartion(const Operation& operation) override;
  void handleOpeartionRollDice(const incoming::NotifyRollDice& roll) override;
  void handleOpeartionGetDiceNum(const incoming::ShowDice& dice) override;
  void handleOpeartionPlayerExit(const incoming::ExitGame& exit) override;
  void refreshUI(const ServerSnapshot& snapshot) override;
  void handlePlayerStatus(BaseGamer& gamer, const ServerSeat& seat) override;
  void countSixes(const incoming::ShowDice& dice, int previous);
  /// Rings what the user's roll can move. When that is nothing, the host is told so, with `ext`.
  std::vector<int> ringChoices(const BaseGamer& user, const Ext& ext);
  void resumeChoice(const ServerSeat::CurrentOp& held);
  void setState(op state);

  // Moves and captures: online_moves.cpp.
  void acceptTakeOff(BaseGamer& gamer, const incoming::TakeOffChess& take_off) override;
  void handleOpeartionChessMove(const incoming::MoveChess& move) override;
  void handleOpeartionChessMoveBack(const incoming::BackToOriginal& back) override;
  bool moveChess(Player& player, int chessId, int step, bool userclick, int initiative);
  void sendMove(const Player& player, const Chess& chess, int walked, Ext ext) const;
  void arrive(const Chess& chess);
  void checkOverlapSelect();
  void checkOverlap();

  // Props and fences: online_props.cpp.
  void handleOpeartionUseProp(const incoming::UseTool& use) override;
  void handleOpeartionRemoveProp(const incoming::RemoveTool& remove) override;
  void handleOpeartionPickProp(const incoming::PickTool& pick) override;
  void addProp(proptype propId, Pos pos) override;

  std::optional<gametype> gameType_;
  op state_ = OP_WAIT_OTHER;  ///< OP_SHOW_DICE while the user may choose.
  bool moving_ = false;       ///< A forward walk runs, which a time-out must not cut short.
  bool initFinish_ = false;   ///< A snapshot has seated somebody.
  int sixTime_ = 0;           ///< The user's sixes in a row.
  FenceChoice fence_choice_{*this, drawer_};
};

}  // namespace kelsa::ludo
