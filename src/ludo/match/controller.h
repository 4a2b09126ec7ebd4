#pragma once

#include "engine/core/queue.h"
#include "ludo/match/drawn_match.h"
#include "ludo/match/fence_choice.h"
#include "ludo/protocol/operation.h"

namespace kelsa::engine {
class Core;
}

namespace kelsa::ludo {

/// A match on one device, among people and computer seats. It is its own referee; the host sends the snapshot
/// that starts it and rolls for every seat.
class Controller final : public DrawnMatch {
 public:
  /// Without a game type there are neither props nor the rules of a quick match.
  Controller(LudoGame& game, std::optional<gametype> game_type);

  void start() override;
  /// One step of the turn of the seat that plays.
  void onUpdate() override;
  void OnData(std::string_view text) override;

  void onChessClick(int player_id, int chess_id, bool userclick) override;
  void onDiceSelected(int dice_num) override;
  void onDiceClick() override;
  void onSelectPath(int board_id, int x, int y) override;
  void onPropsConfirm(int board_id, int x, int y, int rst) override;

  void onDiceAnimateFinish() override;
  void onSelectChessAnimateFinish() override;
  void onMoveChessAnimateFinish(int player_id, int chess_id) override;
  void onChessCryAnimateFinish(int player_id, int chess_id) override;
  void onWinAnimateFinish() override;

  /// Gives the seat in turn its roll, to be judged in the next frame if `upload_state_flag` is set. False for
  /// another seat and for a value that no die has.
  bool OnDatasetDiceNum(int player_id, int dice_Num, bool upload_state_flag);
  /// Replaces the match by the snapshot's and sets it running.
  void refreshUI(const LocalSnapshot& snapshot);

 private:
  enum class RunState { state_no_running = 1, state_running = 2 };

  /// The gamer in turn, provided it is in that state.
  [[nodiscard]] BaseGamer* gamerIn(BaseGamer::State state) const;

  // The host's messages and the dice: controller.cpp.
  /// Names wait in `names`, by seat, for the end of the message.
  void receive(const Operation& operation, std::map<int, std::string>& names);
  void handleOpeartion(const Operation& operation);
  [[nodiscard]] BaseGamer* gamerAwaitingDice() const;

  // The course of a turn: controller_turn.cpp.
  void beginTurn(BaseGamer& gamer);
  void askForRoll(BaseGamer& gamer);
  void judgeDice(BaseGamer& gamer);
  void rollAgainOrPass(BaseGamer& gamer);
  void endMove(BaseGamer& gamer);
  void win(BaseGamer& gamer);
  void moveToNextGamer(BaseGamer& gamer);
  [[nodiscard]] bool isGameOver() const;

  // Choosing and moving a chessman: controller_move.cpp.
  void offerChoice(const BaseGamer& gamer);
  void choose(BaseGamer& gamer, const Chess& chess);
  void arrive(BaseGamer& gamer, const Chess& chess);
  void checkOverlapSelect(const BaseGamer& gamer, bool playSound);

  // Props and fences: controller_props.cpp.
  void initProps();
  void addProp(proptype propId, bool isFirst = false);
  void checkPropGet(Pos pos);
  void handleOpeartionUseProp();
  void sendPlayerUsePropMessage(int owner, proptype propId, Pos pos) const;
  void addPlayerProp(int playerId, proptype propId, Pos pos);
  void clearPlayerProp(int playerId, proptype propId);

  // Snapshot and save: controller_snapshot.cpp.
  void clearMatch(const LocalSnapshot& next);
  void restoreSeat(const LocalSeat& seat);
  void restoreTurn(const LocalSeat& seat);
  void resumeTurn(BaseGamer& gamer);
  void restoreProp(const PropInfo& prop);
  [[nodiscard]] LocalSeat saveSeat(const BaseGamer& gamer) const;
  void handleOpeartionSaveGame() const { sendGameInfo(); }
  void sendGameInfo() const;

  engine::Core& core_;
  std::optional<gametype> gametype_;
  RunState state_ = RunState::state_no_running;
  std::optional<int> last_gamer_id_;  ///< Whose turn began last.
  int manNumber_ = 0;                 ///< The seats that people play.
  bool selectChess_ = false;          ///< The choice of a valid roll is still to be offered.
  std::map<int, std::string> playerChessSkinInfos_;
  Queue<Operation> opeartion_queue_{log};  ///< Served only while the seat in turn waits for its dice.
  FenceChoice fence_choice_{*this, drawer_};
  /// The seat in turn when the fence's placement began. The turn may pass before the box is answered.
  std::optional<int> fence_owner_;
};

}  // namespace kelsa::ludo
