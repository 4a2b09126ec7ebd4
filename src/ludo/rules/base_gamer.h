#pragma once

#include <optional>
#include <string_view>

#include "ludo/rules/player.h"

namespace kelsa::ludo {

/// A seat that a person plays: its player and how far its turn has come. Each operation only enters the
/// state that it names; the controller decides which comes next.
class BaseGamer {
 public:
  enum class State {
    state_wait_other = 1,
    state_my_turn = 2,
    state_wait_dice = 3,
    state_clicked_dice = 4,
    state_get_dice_result = 5,
    state_wait_dice_animate = 6,
    state_dice_animate_finish = 7,  ///< The dice value is known and waits to be judged.
    state_wait_click_chess = 8,
    state_clicked_select_chess = 9,  ///< "Select" is a take-off throughout.
    state_wait_select_chess_animate = 10,
    state_select_chess_animate_finish = 11,
    state_clicked_move_chess = 12,
    state_wait_move_chess_animate = 13,
    state_move_chess_animate_finish = 14,
    state_wait_win_animate = 15,
    state_win_animate_finish = 16,
    state_all_chess_finish = 17,
  };
  using enum State;

  BaseGamer(const Player& seated, MatchController& controller)
      : BaseGamer(seated, controller, GAME_ROLE_LOCAL_PLAYER) {}
  virtual ~BaseGamer() = default;
  BaseGamer(const BaseGamer&) = delete;
  BaseGamer& operator=(const BaseGamer&) = delete;

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] int getDiceNum() const { return dice_num_; }
  void setDiceNum(int dice_num) { dice_num_ = dice_num; }
  /// The chessman chosen to take off, or 0.
  [[nodiscard]] int getCurrentSelectedChessId() const;
  /// The chessman chosen to move, or 0.
  [[nodiscard]] int getCurrentMovingChessId() const;

  void myTurn();
  virtual void startToPlay();
  void clickedDice();
  /// Rolls on the device, with a die that shows a six half of the time. `random` is the engine's seeded
  /// generator, or anything else with its `between`: the rules do not link the engine.
  void startDice(auto& random) { takeDraw(random.between(1, 10)); }
  void onDiceAnimateStart();
  void onDiceAnimateStop();
  virtual void onDiceNumValid(int dice_num);
  void onDiceNumInvalid();
  void onSelectChessClicked(const Chess& chess);
  /// Also takes the chosen chessman off in the model.
  void selectedChess();
  void onSelectChessAnimateStop();
  void onMovedChessClicked(const Chess& chess);
  /// The move itself is the drawer's to make.
  void movedChess();
  void onMoveChessAnimateStop();
  void onWinAnimateFinish();
  void myTurnFinish();

  Player player;
  const userrole player_type;

 protected:
  BaseGamer(const Player& seated, MatchController& controller, userrole role)
      : player(seated), player_type(role), controller_(controller) {}

  MatchController& controller_;

 private:
  void takeDraw(int draw);
  void trace(std::string_view operation) const;
  void enter(State state, std::string_view operation);

  State state_ = state_wait_other;
  int dice_num_ = 1;
  std::optional<int> select_chess_;
  std::optional<int> to_move_chess_;
};

}  // namespace kelsa::ludo
