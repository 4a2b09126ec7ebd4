// A local match: choosing a chessman, and what its arrival brings about.

#include "ludo/match/controller.h"
#include "ludo/match/stacks.h"

namespace kelsa::ludo {

void Controller::offerChoice(const BaseGamer& gamer) {
  const Player& player = gamer.player;
  if (!Ruler::canSelectChess(&player, gamer.getDiceNum())) return;
  const std::vector<int> choices = drawer_.noticeSelectChess(player, gamer.getDiceNum());
  // Needs at least one id from noticeSelectChess, and one that belongs to this player.
  const Chess& first = *player.findChess(choices.front());
  // When the choices all share one cell, it makes no difference which one moves. Two choices
  // stacked on one cell give 2 == 2 and the first is taken; with a third choice elsewhere it is 2
  // against 3, and the player is asked. Chessmen that have not moved never count as alike.
  const bool all_alike =
      !first.isNotMoved() && player.getAllChessAt(first.getBoardPos()).size() == choices.size();
  // The automatic choice takes the same path as a touch, so the gamer must already be in
  // state_wait_click_chess, or onChessClick refuses it.
  if (choices.size() == 1 || all_alike) return onChessClick(player.player_id, first.chess_id, true);
  checkOverlapSelect(gamer, true);
}

// Each refusal leaves the gamer's state and the highlights as they are, so the seat can still
// choose another chessman.
void Controller::onChessClick(int player_id, int chess_id, bool userclick) {
  logChoice(player_id, chess_id, userclick);
  BaseGamer* gamer = findGamer(current_gamer_id);
  if (gamer == nullptr) return;
  if (gamer->state() != BaseGamer::state_wait_click_chess) {
    return log.debug_log("state not state_wait_click_chess cur:%d", gamer->state());
  }
  if (player_id != current_gamer_id) return log.debug_log("not current player id %d", player_id);
  const Chess* chess = gamer->player.findChess(chess_id);
  if (chess == nullptr) return log.debug_log("no chess found in current player");
  if (chess->isFinished()) return log.debug_log("chess has finished");
  choose(*gamer, *chess);
}

void Controller::choose(BaseGamer& gamer, const Chess& chess) {
  // A six brings a waiting chessman out; this must be tested before the ordinary move. The stacks
  // are laid out again in onSelectChessAnimateFinish, whereas a move does so at once.
  if (chess.isNotMoved() && gamer.getDiceNum() == kSix) {
    gamer.onSelectChessClicked(chess);
    drawer_.noticeClearSelectChess(gamer.player);
  } else if (Ruler::canMoveChess(&gamer.player, chess.chess_id, gamer.getDiceNum())) {
    gamer.onMovedChessClicked(chess);
    drawer_.noticeClearSelectChess(gamer.player);
    checkOverlapUnselect();
  } else {
    log.debug_log("chess %d can not move %d", chess.chess_id, gamer.getDiceNum());
  }
}

void Controller::onSelectChessAnimateFinish() {
  BaseGamer* gamer = gamerIn(BaseGamer::state_wait_select_chess_animate);
  if (gamer == nullptr) return;
  checkOverlapUnselect();
  gamer->onSelectChessAnimateStop();
  // The chessman now stands on the start cell of its own board, where a prop may lie.
  checkPropGet({gamer->player.player_id, kStart});
}

// A capture ends in two calls. If seat 1 takes a chessman of seat 2, the first call is for seat 1
// and arrive leaves it waiting; the second is for seat 2's chessman, now home, and releases seat
// 1. That is why the capturer is looked up by turn and not by player_id.
void Controller::onMoveChessAnimateFinish(int player_id, int chess_id) {
  BaseGamer* owner = findGamer(player_id);
  const Chess* chess = owner != nullptr ? owner->player.findChess(chess_id) : nullptr;
  if (chess == nullptr) return;
  if (chess->isNotMoved()) {
    // A captured chessman is back home, which ends the move of the seat that took it.
    if (BaseGamer* capturer = gamerIn(BaseGamer::state_wait_move_chess_animate))
      capturer->onMoveChessAnimateStop();
    drawer_.showChessCry(player_id, chess_id);
  } else if (owner->state() == BaseGamer::state_wait_move_chess_animate) {
    arrive(*owner, *chess);
  }
}

void Controller::arrive(BaseGamer& gamer, const Chess& chess) {
  // The victim is a copy, so its player_id can still be read after knockDown has changed the
  // board.
  if (const std::optional<Chess> victim = findVictim(chess)) {
    knockDown(*victim);
    ruler.addDice("other chess be destroy");
    msgsender_.sendMoveBackMessage(chess.player_id, victim->player_id);
    setBarrier(gamer.player, false, gametype_);
  } else {
    checkOverlapUnselect();
    gamer.onMoveChessAnimateStop();
  }
  // Done for both outcomes, so a capture on a cell with a prop can earn a roll for each.
  checkPropGet(chess.getBoardPos());
}

void Controller::onChessCryAnimateFinish(int /*player_id*/, int /*chess_id*/) {
  // clearMatch empties the seat in turn before it finishes the animations, while state_ still says
  // running. Without the second test, a cry cut short there would read an empty optional.
  if (state_ == RunState::state_running && current_gamer_id) drawer_.noticePlayerTurn(*current_gamer_id);
}

// A choice offered afresh plays the sound; resumeTurn passes false, so a restored match stays
// quiet.
void Controller::checkOverlapSelect(const BaseGamer& gamer, bool playSound) {
  layOutChoice(gamer.player, gamer.getDiceNum(), getPlayers(), drawer_, playSound);
}

}  // namespace kelsa::ludo
