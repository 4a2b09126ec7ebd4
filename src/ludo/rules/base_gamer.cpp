/*
 * Records how far a seat's turn has come and which chessman was chosen in it. Nearly every
 * operation logs its name and sets the state through `enter`, which doesn't check the state before
 * it, so the right order is up to the caller. A choice is either a take-off or a move, and setting
 * one clears the other.
 */
#include "ludo/rules/base_gamer.h"

#include <algorithm>

#include "ludo/rules/match_controller.h"

namespace kelsa::ludo {

int BaseGamer::getCurrentSelectedChessId() const {
  trace("getCurrentSelectedChessId");
  // Ids start at 1, so 0 can stand for no choice. A choice outlasts `myTurnFinish` and stays until
  // the next one replaces it.
  return select_chess_.value_or(0);
}

int BaseGamer::getCurrentMovingChessId() const {
  trace("getCurrentMovingChessId");
  return to_move_chess_.value_or(0);
}

void BaseGamer::myTurn() {
  enter(state_my_turn, "myTurn");
}

void BaseGamer::startToPlay() {
  enter(state_wait_dice, "startToPlay");
}

void BaseGamer::clickedDice() {
  enter(state_clicked_dice, "clickedDice");
}

void BaseGamer::takeDraw(int draw) {
  // Draws of 1 to 5 stand as they are, and 6 to 10 all become a six: a draw of 8 gives 6.
  dice_num_ = std::min(draw, kSix);
  controller_.log.debug_log("BaseGamer:startDice %d", dice_num_);
  state_ = state_get_dice_result;
}

void BaseGamer::onDiceAnimateStart() {
  enter(state_wait_dice_animate, "onDiceAnimateStart");
}

void BaseGamer::onDiceAnimateStop() {
  enter(state_dice_animate_finish, "onDiceAnimateStop");
}

void BaseGamer::onDiceNumValid(int /*dice_num*/) {
  enter(state_wait_click_chess, "onDiceNumValid");
}

void BaseGamer::onDiceNumInvalid() {
  enter(state_wait_dice, "onDiceNumInvalid");
}

void BaseGamer::onSelectChessClicked(const Chess& chess) {
  select_chess_ = chess.chess_id;
  to_move_chess_.reset();
  enter(state_clicked_select_chess, "onSelectChessClicked");
}

void BaseGamer::selectedChess() {
  // Adds a step to the chessman each time, so it must run once per take-off. Without a choice only
  // the state changes.
  if (select_chess_) player.startToMoveChess(*select_chess_);
  enter(state_wait_select_chess_animate, "doSelectChess");
}

void BaseGamer::onSelectChessAnimateStop() {
  enter(state_select_chess_animate_finish, "onSelectChessAnimateStop");
}

void BaseGamer::onMovedChessClicked(const Chess& chess) {
  to_move_chess_ = chess.chess_id;
  select_chess_.reset();
  enter(state_clicked_move_chess, "onMovedChessClicked");
}

void BaseGamer::movedChess() {
  enter(state_wait_move_chess_animate, "movedChess");
}

void BaseGamer::onMoveChessAnimateStop() {
  enter(state_move_chess_animate_finish, "onMoveChessAnimateStop");
}

void BaseGamer::onWinAnimateFinish() {
  enter(state_win_animate_finish, "onWinAnimateFinish");
}

void BaseGamer::myTurnFinish() {
  enter(state_wait_other, "myTurnFinish");
}

void BaseGamer::trace(std::string_view operation) const {
  controller_.log.debug_log("BaseGamer:%s", operation);
}

void BaseGamer::enter(State state, std::string_view operation) {
  trace(operation);
  state_ = state;
}

}  // namespace kelsa::ludo
