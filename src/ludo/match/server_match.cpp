// A server's match: the queue, and the checks and steps of its operations.

#include "ludo/match/server_match.h"

#include <map>
#include <utility>

#include "ludo/match/overloaded.h"

namespace kelsa::ludo {
namespace {

constexpr int kLeaveMark = 4;

/// The seat that has to be taken for the operation to apply. Names may come before their seats do.
std::optional<int> seatNeeded(const Operation& operation) {
  if (operation.operation == OP_SHOW_NAME) return std::nullopt;
  return std::visit(
      [](const auto& body) -> std::optional<int> {
        // The test is made at compile time for each body type, so a new body with a playerId is
        // checked without a change here.
        if constexpr (requires { body.playerId; }) return body.playerId;
        return std::nullopt;
      },
      operation.body);
}

}  // namespace

void ServerMatch::innerOpeartion(Operation operation) {
  if (!std::exchange(queue_used_, true)) log.debug_log("will make queue to store opeartion");
  // Nothing is handled on arrival. onUpdate takes the operations out later, in order.
  opeartion_queue_.enQueue(std::move(operation));
}

void ServerMatch::onUpdate() {
  // At most one operation is handled per update, and none while an animation holds the queue.
  if (waitAnimate_finish_ || opeartion_queue_.isEmpty()) return;
  // With a limit of 10, ten waiting operations are still worked off one by one, and the eleventh
  // causes the whole backlog to be dropped.
  if (opeartion_queue_.size() > queue_limit_) {
    // First, since a host may answer the report before the send returns.
    dropBacklog();
    msgsender_.reportAbnormal(kReportOverflow, kOverflowText);
  } else if (const auto operation = innerGetOpeartion()) {
    handleOpeartion(*operation);
  }
}

void ServerMatch::dropBacklog() {
  std::map<int, Operation> names;
  while (!opeartion_queue_.isEmpty()) {
    Operation operation = *innerGetOpeartion();
    if (const auto* show = std::get_if<incoming::ShowName>(&operation.body)) {
      // Names are kept because they are no part of the moves being dropped. A later name for the
      // same seat replaces the earlier one, so at most one per seat goes back into the queue.
      names.insert_or_assign(show->playerId, std::move(operation));
    }
  }
  for (auto& [seat, name] : names) innerOpeartion(std::move(name));
}

void ServerMatch::handleOpeartion(const Operation& operation) {
  using namespace incoming;
  // The handlers rely on this check when they dereference findGamer or findPlayer without a test
  // for null.
  if (const std::optional<int> seat = seatNeeded(operation); seat && !gamers.contains(*seat)) {
    return log.debug_log("ignored operation %d: seat %d has no player", operation.operation, *seat);
  }
  // The generic lambda at the end takes the bodies that have no handler and does nothing. For the
  // others the exact, non-template case wins over it.
  std::visit(Overloaded{[&](const NotifyRollDice& roll) { handleOpeartionRollDice(roll); },
                        [&](const ShowDice& dice) { handleOpeartionGetDiceNum(dice); },
                        [&](const TakeOffChess& take_off) { handleOpeartionChessTakeOff(take_off); },
                        [&](const MoveChess& move) { handleOpeartionChessMove(move); },
                        [&](const BackToOriginal& back) { handleOpeartionChessMoveBack(back); },
                        [&](const ExitGame& exit) { handleOpeartionPlayerExit(exit); },
                        [&](const ServerSnapshot& snapshot) { refreshUI(snapshot); },
                        [&](const UseTool& use) { handleOpeartionUseProp(use); },
                        [&](const GenTool& prop) { handleOpeartionGENPROP(prop); },
                        [&](const RemoveTool& remove) { handleOpeartionRemoveProp(remove); },
                        [&](const PickTool& pick) { handleOpeartionPickProp(pick); },
                        [&](const ShowName& show) { handleOpeartionShowName(show); }, [](const auto&) {}},
             operation.body);
}

void ServerMatch::handleOpeartionShowName(const incoming::ShowName& show) {
  drawer_.showPlayerName(show.playerId, show.name, false);
}

void ServerMatch::giveTurnTo(int seat) {
  // The seat is stored before the drawer is told. The old turn is then ended on the board before
  // the new one is shown.
  current_gamer_id = seat;
  drawer_.noticePlayerEndTurn();
  drawer_.noticePlayerTurn(seat);
}

void ServerMatch::handleOpeartionChessTakeOff(const incoming::TakeOffChess& take_off) {
  // leave erases a seat from drawn_seats_ but not from gamers, so the check in handleOpeartion
  // alone would let a take-off for it through.
  if (!drawn_seats_.contains(take_off.playerId)) return;
  BaseGamer& gamer = *findGamer(take_off.playerId);
  const Chess& chess = *gamer.player.findChess(take_off.chessId);
  // On its start cell, the server is confirming a take-off that the user has made already.
  if (chess.getBoardPos() != Pos(take_off.playerId, kStart)) {
    drawer_.finishAnimations();
    // Off the start cell, an unmoved piece is taken off now. One that is already on its way cannot
    // be, so that is reported and the piece stays.
    chess.isNotMoved() ? acceptTakeOff(gamer, take_off) : msgsender_.reportAbnormal(kReportAlreadyTakenOff);
  }
  // The turn passes in all three cases, even for a mere confirmation.
  giveTurnTo(take_off.playerId);
}

void ServerMatch::acceptTakeOff(BaseGamer& gamer, const incoming::TakeOffChess& take_off) {
  takeOff(gamer, take_off.chessId);
}

void ServerMatch::takeOff(BaseGamer& gamer, int chess_id) {
  // Holds the queue until the end of the selection animation is announced; it is set before the
  // drawer starts that animation.
  waitAnimate_finish_ = true;
  gamer.onSelectChessClicked(*gamer.player.findChess(chess_id));
  gamer.selectedChess();
  drawer_.doSelectChess(gamer.player, chess_id);
}

void ServerMatch::announceMove(const incoming::MoveChess& move) {
  // This only reports and stops nothing; whether the piece walks is left to checkMove.
  if (move.step <= 0) {
    msgsender_.reportAbnormal(kReportNeedRefresh, "want to move but step is " + std::to_string(move.step));
  }
  giveTurnTo(move.playerId);
}

bool ServerMatch::checkMove(const Player& player, const incoming::MoveChess& move) const {
  // The landing cell is worked out from the local board before anything moves. If it differs from
  // the server's, the two boards have drifted apart, so a refresh is requested instead of a walk
  // to a wrong cell.
  const Pos landing = player.getChessMovePos(move.chessId, move.step);
  log.debug_log("[--MOVE--] move %d chess to %d-%d-%d server:%d-%d-%d", move.playerId, landing.player_id,
                landing.x, landing.y, move.expected.player_id, move.expected.x, move.expected.y);
  if (landing == move.expected) return true;
  log.debug_log("[--MOVE--] not match, report err");
  msgsender_.reportAbnormal(kReportNeedRefresh);
  return false;
}

bool ServerMatch::capture(const Chess& victim) {
  // A piece that is already back counts as no capture, so a second notice of the same capture
  // changes nothing, and the caller learns this from the result.
  if (victim.isNotMoved()) return false;
  waitAnimate_finish_ = true;
  knockDown(victim);
  return true;
}

void ServerMatch::onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) {
  // Raised again before the base class takes over with the captured piece's path, so the next
  // operation cannot slip in right after the hit.
  waitAnimate_finish_ = true;
  DrawnMatch::onChessHitAnimateFinish(player_id, chess_id, movePath);
}

void ServerMatch::checkFinish(Player& player, int chess_id) {
  // Called after each walk. A rank is awarded only when a piece has just finished and the player
  // has thereby won.
  if (!player.ifChessFinished(chess_id)) return;
  drawer_.chessReachDestnation(player.player_id, chess_id);
  if (Ruler::isPlayerWin(&player)) awardRank(player.player_id);
}

void ServerMatch::handleOpeartionPlayerExit(const incoming::ExitGame& exit) {
  Player* player = findPlayer(exit.playerId);
  if (player == nullptr) return;
  // Animations end first, while the pieces they refer to are still in place; the stacks are redone
  // last, once those pieces are gone.
  drawer_.finishAnimations();
  leave(*player);
  checkOverlapUnselect();
}

void ServerMatch::leave(Player& player) {
  // Every piece goes back to its own home with no progress, so none is left on a cell where it
  // could still be found as a victim.
  for (Chess& chess : player.chess) chess.updatePos({player.player_id, kHome}, 0);
  player.leave();
  // From now on take-offs for this seat are ignored.
  drawn_seats_.erase(player.player_id);
  drawer_.ClearPlayerChess(player.player_id);
  drawer_.setBaseState(player.player_id, kLeaveMark);
}

}  // namespace kelsa::ludo
