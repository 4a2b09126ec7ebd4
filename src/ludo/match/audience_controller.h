#pragma once

#include "ludo/match/server_match.h"

namespace kelsa::ludo {

/// A server's match as a spectator sees it. It takes no touches and echoes only turns and dice values. It
/// knows no game type, so its home columns are always open.
class AudienceController final : public ServerMatch {
 public:
  explicit AudienceController(LudoGame& game);

  void OnData(std::string_view text) override;
  void onSelectChessAnimateFinish() override;
  void onMoveChessAnimateFinish(int player_id, int chess_id) override;

 private:
  void handleOpeartion(const Operation& operation) override;
  void handleOpeartionRollDice(const incoming::NotifyRollDice& roll) override;
  void handleOpeartionGetDiceNum(const incoming::ShowDice& dice) override;
  void handleOpeartionChessMove(const incoming::MoveChess& move) override;
  void handleOpeartionChessMoveBack(const incoming::BackToOriginal& back) override;
  void handleOpeartionRemoveProp(const incoming::RemoveTool& remove) override;
  void handleOpeartionPickProp(const incoming::PickTool& pick) override;
  void refreshUI(const ServerSnapshot& snapshot) override;
  /// Only shows it: the model knows the props of snapshots alone.
  void addProp(proptype propId, Pos pos) override { drawer_.showProps(propId, std::nullopt, pos); }

  bool moveChess(Player& player, int chessId, int step);
};

}  // namespace kelsa::ludo
