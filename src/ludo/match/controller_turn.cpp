// A local match: the course of a turn, from the request for a roll to the next seat.

#include <utility>

#include "engine/core/core.h"
#include "engine/core/invariant.h"
#include "ludo/match/controller.h"
#include "ludo/rules/env_setup.h"

namespace kelsa::ludo {

// Does at most one step a frame for the seat in turn, chosen by the state of its gamer. A step
// acts and returns without waiting, and the default case idles until the state changes.
void Controller::onUpdate() {
  BaseGamer* in_turn = findGamer(current_gamer_id);
  if (state_ != RunState::state_running || in_turn == nullptr) return;
  BaseGamer& gamer = *in_turn;
  switch (gamer.state()) {
    case BaseGamer::state_my_turn:
      return beginTurn(gamer);
    case BaseGamer::state_wait_dice:
      // One queued operation is taken a frame. The rest stay queued and are looked at again only
      // if the gamer is still waiting for the dice.
      if (opeartion_queue_.isEmpty()) return;
      if (const auto operation = opeartion_queue_.deQueue()) handleOpeartion(*operation);
      return;
    case BaseGamer::state_clicked_dice:
      drawer_.startDice();
      return gamer.startDice(core_.random);
    case BaseGamer::state_get_dice_result:
      drawer_.updateDiceNum(gamer.getDiceNum());
      return gamer.onDiceAnimateStart();
    case BaseGamer::state_dice_animate_finish:
      return judgeDice(gamer);
    case BaseGamer::state_wait_click_chess:
      // judgeDice sets this flag and reading it clears it, so the choice is offered once for a
      // valid roll although the state can last many frames.
      if (std::exchange(selectChess_, false)) offerChoice(gamer);
      return;
    case BaseGamer::state_clicked_select_chess:
      gamer.selectedChess();
      return drawer_.doSelectChess(gamer.player, gamer.getCurrentSelectedChessId());
    case BaseGamer::state_select_chess_animate_finish:
      return rollAgainOrPass(gamer);
    case BaseGamer::state_clicked_move_chess:
      gamer.movedChess();
      walk(gamer.player, gamer.getCurrentMovingChessId(), gamer.getDiceNum());
      return;
    case BaseGamer::state_move_chess_animate_finish:
      return endMove(gamer);
    case BaseGamer::state_win_animate_finish:
      return moveToNextGamer(gamer);
    default:
      return;  // An animation runs.
  }
}

void Controller::onWinAnimateFinish() {
  if (BaseGamer* gamer = findGamer(current_gamer_id)) gamer->onWinAnimateFinish();
}

void Controller::beginTurn(BaseGamer& gamer) {
  const int seat = gamer.player.player_id;
  // A fence goes when the turn returns to its seat from another one: with turns 1, 2, 1 the third
  // clears the fence of seat 1. The first turn of a match, and a second turn running of the same
  // seat, clear nothing.
  if (last_gamer_id_ && last_gamer_id_ != seat) clearPlayerProp(seat, PROP_TYPE_SET_OBSTACLE);
  last_gamer_id_ = seat;
  drawer_.noticePlayerTurn(seat);
  askForRoll(gamer);
}

// Serves the first roll of a turn and the extra ones alike, so whatever may happen only once a
// turn belongs in beginTurn.
void Controller::askForRoll(BaseGamer& gamer) {
  gamer.startToPlay();
  drawer_.noticeDice(gamer.player.player_id);
  msgsender_.sendTurnPlayerMessage(gamer.player.player_id, gamer.player.ori_player_id, 0);
}

void Controller::judgeDice(BaseGamer& gamer) {
  // The ruler is told of a roll before it judges it, so it also hears of the rolls that it then
  // refuses and that end the turn.
  ruler.reportDiceNum(&gamer.player, gamer.getDiceNum());
  if (ruler.checkDiceNum(&gamer.player, gamer.getDiceNum()) != Ruler::err_valid)
    return moveToNextGamer(gamer);
  gamer.onDiceNumValid(gamer.getDiceNum());
  selectChess_ = true;
}

void Controller::rollAgainOrPass(BaseGamer& gamer) {
  ruler.canDiceAgain(&gamer.player, gamer.getDiceNum()) ? askForRoll(gamer) : moveToNextGamer(gamer);
}

void Controller::endMove(BaseGamer& gamer) {
  const int chess_id = gamer.getCurrentMovingChessId();
  const bool finished = gamer.player.ifChessFinished(chess_id);
  if (finished) drawer_.chessReachDestnation(gamer.player.player_id, chess_id);
  // The win is judged before the bonus roll: the chessman that completes a win brings no further
  // roll, and win decides alone how the turn ends.
  if (Ruler::isPlayerWin(&gamer.player)) return win(gamer);
  // This has to come before rollAgainOrPass, which asks the ruler whether there is another roll.
  if (finished) ruler.addDice("chess finish");
  rollAgainOrPass(gamer);
}

void Controller::win(BaseGamer& gamer) {
  const int seat = gamer.player.player_id;
  awardRank(seat);
  // A fence lasts until its owner's next turn, which a winner never has.
  clearPlayerProp(seat, PROP_TYPE_SET_OBSTACLE);
  msgsender_.app_invoker.playerWin(seat);
  // While others play on, the winner just hands over the turn. After the deciding win the changed
  // state stops onUpdate at its first check, so no new turn begins.
  if (!isGameOver()) return moveToNextGamer(gamer);
  drawer_.noticeGameFinish();
  state_ = RunState::state_no_running;
  drawer_.noticePlayerEndTurn();
  msgsender_.app_invoker.gameOver();
}

void Controller::moveToNextGamer(BaseGamer& gamer) {
  if (isGameOver()) return drawer_.noticeGameFinish();
  // From here on the current id names the next seat, while `gamer` is still the old one. The old
  // turn is finished and its round reported before the next one starts.
  current_gamer_id = EnvSetup::moveToNext(this, gamer.player.player_id);
  BaseGamer* const next = findGamer(current_gamer_id);
  invariant(next != nullptr, "Two seats at least are still playing, so there is a next one.");
  gamer.myTurnFinish();
  ruler.reportRoundFinish(&gamer.player);
  next->myTurn();
  drawer_.noticePlayerEndTurn();
}

// A quick match ends with the first human win. Otherwise it ends once humans_won reaches
// manNumber_, or when the ruler says so from the number of seats and of those still playing. With
// four seats and manNumber_ 2, the second human win ends it though two computers have not won. At
// manNumber_ 0 that test must be skipped, since 0 >= 0 would end the match at once.
bool Controller::isGameOver() const {
  int not_won = 0;
  int humans_won = 0;
  for (const auto& [seat, gamer] : gamers) {
    if (!Ruler::isPlayerWin(&gamer->player)) {
      ++not_won;
    } else if (gamer->player_type == GAME_ROLE_LOCAL_PLAYER) {
      ++humans_won;
    }
  }
  // Among computers alone, the match is played out.
  return (gametype_ == GAME_QUICK && humans_won > 0) || (manNumber_ > 0 && humans_won >= manNumber_) ||
         Ruler::isGameOver(static_cast<int>(gamers.size()), not_won);
}

}  // namespace kelsa::ludo
