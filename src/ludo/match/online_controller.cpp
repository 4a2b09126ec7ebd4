// An online match: receiving, turns, dice and snapshots.

#include "ludo/match/online_controller.h"

#include <algorithm>

#include <fmt/core.h>

namespace kelsa::ludo {
namespace {

constexpr std::size_t kOnlineQueueLimit = 10;

using DiceState = ServerSeat::CurrentOp::ShowDice;

}  // namespace

OnlineController::OnlineController(LudoGame& game, std::optional<gametype> game_type)
    : ServerMatch(game, GAME_VS_ONLINE, kOnlineQueueLimit), gameType_(game_type) {
  // Clicks on a piece are ignored until the state becomes OP_SHOW_DICE.
  setState(OP_WAIT_OTHER);
}

void OnlineController::OnData(std::string_view text) {
  log.LOG(fmt::format("{} OnlineController OnData json:{}", JSON_TAG, text));
  auto operations = readOperations(text, GAME_VS_ONLINE, log);
  if (!operations) return log.debug_log("OnlineController OnData json can't decode ");
  for (Operation& operation : *operations) {
    // This operation and the cancel below skip the queue. onUpdate handles nothing while
    // waitAnimate_finish_ is set, so in the queue they would wait for the very flag they clear.
    // During a walk the flag stays, and onMoveChessAnimateFinish clears it instead.
    if (operation.operation == OP_TIMEOUT) {
      if (!moving_) waitAnimate_finish_ = false;
    } else if (operation.operation == OP_CANCEL_SET_TOOL) {
      waitAnimate_finish_ = false;
      fence_choice_.cancel();
    } else {
      innerOpeartion(std::move(operation));
    }
  }
}

void OnlineController::handleOpeartion(const Operation& operation) {
  fence_choice_.hide();
  const op code = operation.operation;
  log.debug_log("OnlineController:handleOpeartion opeartionId:%d", code);
  // Until refreshUI has seated somebody, all but snapshots and names are dropped, not kept for
  // later.
  if (!initFinish_ && code != OP_REFRESH_GAME && code != OP_SHOW_NAME) {
    return log.debug_log("OnlineController:handleOpeartion and initfinish is false opeartionId:%d", code);
  }
  log.debug_log("OnlineController:handleOpeartion handles opeartionId:%d", code);
  ServerMatch::handleOpeartion(operation);
}

void OnlineController::handleOpeartionRollDice(const incoming::NotifyRollDice& roll) {
  // A walk that still runs is left in peace: it took its seat's rings off, and restacks when it ends.
  if (!moving_) drawer_.finishAnimations();
  giveTurnTo(roll.playerId);
  msgsender_.sendTurnPlayerMessage(roll.playerId, roll.oriPlayerId, roll.diceNum, roll.ext);
  if (!moving_) {
    for (const auto& [seat, gamer] : gamers) drawer_.noticeClearSelectChess(gamer->player);
    checkOverlapUnselect();
  }
  // The server's count wins; without one the local count stands. A roll by any other seat ends the
  // user's run.
  sixTime_ = roll.playerId == kLocalSeat ? roll.sixnum.value_or(sixTime_) : 0;
}

void OnlineController::handleOpeartionGetDiceNum(const incoming::ShowDice& dice) {
  // The dereference relies on ServerMatch::handleOpeartion, which lets no roll through for a seat
  // without a gamer.
  BaseGamer& gamer = *findGamer(dice.playerId);
  // Read before setDiceNum overwrites it, since countSixes needs the roll that a reset replaces.
  const int previous = gamer.getDiceNum();
  if (dice.playerId == kLocalSeat) drawer_.finishAnimations();
  gamer.setDiceNum(dice.diceNum);
  giveTurnTo(dice.playerId);
  msgsender_.sendShowDiceMessage(dice.playerId, gamer.player.ori_player_id, dice.diceNum, dice.ext);
  if (dice.playerId != kLocalSeat) {
    sixTime_ = 0;
    return setState(OP_WAIT_OTHER);
  }

  if (dice.reset_dice) drawer_.noticeClearSelectChess(gamer.player);
  countSixes(dice, previous);
  // An empty result has already been reported to the host by ringChoices, so there is no choice to
  // open.
  if (ringChoices(gamer, dice.ext).empty()) return;
  if (dice.timed_out) {
    log.debug_log("handleOpeartionGetDiceNum time out");
    drawer_.noticeClearSelectChess(gamer.player);
  } else {
    setState(OP_SHOW_DICE);
    checkOverlap();
  }
}

void OnlineController::countSixes(const incoming::ShowDice& dice, int previous) {
  if (dice.diceNum == kSix) ++sixTime_;
  // A reset takes back the six it replaces. With a count of 1 and a previous six, a new six gives
  // 1 + 1 - 1 = 1, and a new three gives 0.
  if (dice.reset_dice && previous == kSix) --sixTime_;
}

std::vector<int> OnlineController::ringChoices(const BaseGamer& user, const Ext& ext) {
  log.debug_log("sixTime:%d diceNum:%d", sixTime_, user.getDiceNum());
  // Reaching the forfeit count is treated like having no piece to move: nothing is ringed, and the
  // host gets the same message.
  if (sixTime_ < Ruler::kSixesToForfeit && Ruler::canSelectChess(&user.player, user.getDiceNum())) {
    return drawer_.noticeSelectChess(user.player, user.getDiceNum());
  }
  msgsender_.sendNoChessCanMoveMsg(kLocalSeat, user.player.ori_player_id, ext);
  return {};
}

void OnlineController::handleOpeartionPlayerExit(const incoming::ExitGame& exit) {
  ServerMatch::handleOpeartionPlayerExit(exit);
  setState(OP_WAIT_OTHER);
}

void OnlineController::refreshUI(const ServerSnapshot& snapshot) {
  // Running animations are brought to their end before the seats are rewritten under them.
  drawer_.finishAnimations();
  std::vector<ServerSeat> seats = snapshot.playerInfos;
  // Empty seats are dropped only while nobody is seated; after that they are passed on to
  // refreshSeats as well.
  if (isGamerEmpty())
    std::erase_if(seats, [](const ServerSeat& seat) { return seat.oriPlayerId == kEmptySeat; });
  if (refreshSeats(seats)) checkOverlap();
  refreshProps(snapshot);

  // Last, since what the user may do depends on every other seat, on the fences and on the barrier.
  const auto user = std::ranges::find(seats, kLocalSeat, &ServerSeat::playerId);
  if (user != seats.end() && user->currentOp) resumeChoice(*user->currentOp);
  waitAnimate_finish_ = false;
  // From here on handleOpeartion lets every kind of operation through.
  if (!isGamerEmpty()) initFinish_ = true;
}

void OnlineController::handlePlayerStatus(BaseGamer& gamer, const ServerSeat& seat) {
  ServerMatch::handlePlayerStatus(gamer, seat);
  if (seat.barrier) setBarrier(gamer.player, *seat.barrier, gameType_);
  if (!seat.currentOp) return;
  const ServerSeat::CurrentOp& current = *seat.currentOp;
  const bool is_user = seat.playerId == kLocalSeat;
  // A seat without a roll gets 0, so no number from before the snapshot lingers.
  gamer.setDiceNum(current.dicenum.value_or(0));
  if (current.showdice == DiceState::ToRoll) {
    setState(is_user ? OP_NOTIFY_ROLLDICE : OP_WAIT_OTHER);
    drawer_.noticeClearSelectChess(gamer.player);
  } else if (current.showdice == DiceState::Holding) {
    // The count is stored for resumeChoice, which needs it in ringChoices. The state stays on
    // waiting here, and resumeChoice opens the choice once all seats have been gone through.
    sixTime_ = is_user ? current.sixnum : 0;
    setState(OP_WAIT_OTHER);
  }
}

void OnlineController::resumeChoice(const ServerSeat::CurrentOp& held) {
  const BaseGamer& user = *findGamer(kLocalSeat);
  // A held roll is resumed only if it is the user's turn and the user has not left.
  if (held.showdice != DiceState::Holding || current_gamer_id != kLocalSeat || user.player.isleave()) return;
  const std::vector<int> choices = ringChoices(user, held.ext);
  // Cleared only after ringChoices has used the count to forfeit the roll; the other way round,
  // the forfeited roll could be played.
  if (sixTime_ >= Ruler::kSixesToForfeit) sixTime_ = 0;
  if (choices.empty()) return;
  setState(OP_SHOW_DICE);
  // A single movable piece is played at once, as if the user had clicked it; with several, the
  // pieces are laid out and a click is awaited. The state has to be OP_SHOW_DICE first, or both
  // calls would do nothing with the choice.
  choices.size() == 1 ? onChessClick(kLocalSeat, choices.front(), true, 1) : checkOverlap();
}

void OnlineController::setState(op state) {
  log.debug_log("setState %d", state);
  state_ = state;
}

}  // namespace kelsa::ludo
