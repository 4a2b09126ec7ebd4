/*
 * Holds a seat's four chessmen, works out where a roll would take them, and moves them. Walks are
 * built in layers: the plain cells first, then the check for a blockade on the landing, then the
 * cut at a fence. The questions and `moveChess` share these layers, so a preview and the real move
 * agree. `init` supplies the controller through which fences and other seats are seen; without it
 * nothing stands in the way.
 */
#include "ludo/rules/player.h"

#include <algorithm>
#include <utility>

#include "ludo/rules/match_controller.h"
#include "ludo/rules/road.h"
#include "ludo/rules/utils.h"

namespace kelsa::ludo {
namespace {

constexpr int kFinishStep = 57;

std::array<Chess, kChessCount> chessAtHome(int seat) {
  return {Chess(seat, 1), Chess(seat, 2), Chess(seat, 3), Chess(seat, 4)};
}

/// Ends within a lap and a bit whatever `steps` is: a walk that comes round to the seat's board turns in.
Walk walkFrom(Pos from, int seat, int steps, bool turn_in) {
  Walk walk;
  walk.reserve(kSix);
  int board = from.player_id;
  std::optional<Cell> origin = from.cell();
  while (std::ssize(walk) < steps) {
    const int remaining = steps - static_cast<int>(walk.size());
    for (const Cell cell : Road::moveStep(origin, remaining, turn_in)) walk.emplace_back(board, cell);
    // The finish ends the walk even with steps left over. The walk is then shorter than the roll,
    // which is how `canChessMoveStep` notices a roll that is too high.
    if (!walk.empty() && walk.back().cell() == kFinish) break;
    board = nextPlayer(board);
    origin.reset();
    turn_in = board == seat;
  }
  return walk;
}

/// The cells that a chessman on `pos` has behind it on a first lap, from its start cell on. A cell that is
/// not on the first lap counts as the last one before the finish.
Walk cellsBehind(Pos pos, int seat) {
  const Pos start(seat, kStart);
  // The start cell is step 1, so 55 more cells reach step 56, the last before the finish.
  Walk lap = walkFrom(start, seat, kFinishStep - 2, false);
  lap.insert(lap.begin(), start);
  // The search leaves out the last cell, so a cell that is not found ends up there and the erase
  // is always valid. For a chessman on step 3, the cells of steps 1 and 2 remain.
  lap.erase(std::find(lap.begin(), lap.end() - 1, pos), lap.end());
  return lap;
}

}  // namespace

Player::Player(int id) : player_id(id), chess(chessAtHome(id)) {}

void Player::init(const MatchController& controller) {
  controller_ = &controller;
  chess = chessAtHome(player_id);
}

Chess* Player::findChess(int chess_id) {
  // The cast is allowed because this overload runs only on a player that is not const.
  return const_cast<Chess*>(std::as_const(*this).findChess(chess_id));
}

const Chess* Player::findChess(int chess_id) const {
  return chess_id >= 1 && chess_id <= kChessCount ? &chess[chess_id - 1] : nullptr;
}

const Chess* Player::findUnderWay(int chess_id) const {
  const Chess* found = findChess(chess_id);
  return found != nullptr && found->isUnderWay() ? found : nullptr;
}

Pos Player::getBoardPos(int chess_id) const {
  const Chess* found = findChess(chess_id);
  return found != nullptr ? found->getBoardPos() : kNowhere;
}

Player::ChessCount Player::findChessNumByPos(int boardId, int x, int y) const {
  const auto count = static_cast<int>(std::ranges::count(chess, Pos(boardId, x, y), &Chess::getBoardPos));
  return {count > 0 ? player_id : 0, count};
}

std::vector<Chess> Player::getAllChessAt(Pos pos) const {
  std::vector<Chess> found;
  for (const Chess& one : chess) {
    if (one.getBoardPos() == pos) found.push_back(one);
  }
  return found;
}

bool Player::ifAllChessNotMoved() const {
  return std::ranges::all_of(chess, &Chess::isNotMoved);
}

bool Player::hasNotMovedChess() const {
  return std::ranges::any_of(chess, &Chess::isNotMoved);
}

std::map<int, Chess> Player::getAllNotMovedChess() const {
  std::map<int, Chess> at_home;
  for (const Chess& one : chess) {
    if (one.isNotMoved()) at_home.emplace(one.chess_id, one);
  }
  return at_home;
}

bool Player::ifChessFinished(int chess_id) const {
  const Chess* found = findChess(chess_id);
  // Once the seat has won, every chessman counts as finished, wherever it stands.
  return has_win_ || (found != nullptr && found->isFinished());
}

bool Player::ifAllChessFinished() {
  const int needed = game_type_ == GAME_QUICK ? 1 : kChessCount;
  // The win is stored and not taken back here, so later calls answer true without counting again.
  if (std::ranges::count_if(chess, &Chess::isFinished) >= needed) has_win_ = true;
  return has_win_;
}

// Two or more chessmen of one other seat on a cell block it, except on a safe cell. The seat's own
// pairs don't.
bool Player::isBlockade(Pos pos) const {
  if (controller_ == nullptr || Road::isSafe(pos.x, pos.y)) return false;
  return std::ranges::any_of(controller_->gamers, [&](const auto& entry) {
    const Player& other = entry.second->player;
    return other.player_id != player_id && other.findChessNumByPos(pos.player_id, pos.x, pos.y).count >= 2;
  });
}

Walk Player::getInnerMoveChess(int chess_id, int steps) const {
  const Chess* mover = findUnderWay(chess_id);
  if (mover == nullptr) return {};
  const bool turn_in = mover->c_player_id == player_id && mover->x != 1 && !has_barrier_;
  return walkFrom(mover->getBoardPos(), player_id, steps, turn_in);
}

Walk Player::innerMoveChess(int chess_id, int steps) const {
  Walk walk = getInnerMoveChess(chess_id, steps);
  // Only the landing cell is tested, so a chessman may pass over a blockade on its way.
  if (!walk.empty() && isBlockade(walk.back())) walk.clear();
  return walk;
}

Player::ObstacleSteps Player::getObstacleSteps(int chess_id, int steps) const {
  Walk walk = innerMoveChess(chess_id, steps);
  const auto fence = std::ranges::find_if(
      walk, [&](Pos pos) { return controller_ != nullptr && controller_->hasFence(pos); });
  if (fence == walk.end()) return {false, std::move(walk)};

  // Reached only after a fence was found, which takes a controller, so the pointer is not null
  // here.
  const auto logStop = [&](std::string_view cause, Pos pos) {
    controller_->log.debug_log("chess %d-%d be stop by %s on pos %d-%d-%d", player_id, chess_id, cause,
                               pos.player_id, pos.x, pos.y);
  };
  logStop("prop", *fence);
  walk.erase(fence, walk.end());
  // Cutting the walk gives it a new landing cell, which may be blocked in turn. With a roll of 5
  // and a fence on the fourth cell three cells remain, and a blockade on the third leaves two.
  while (!walk.empty() && isBlockade(walk.back())) {
    logStop("mult chess", walk.back());
    walk.pop_back();
  }
  return {true, std::move(walk)};
}

bool Player::canChessMoveStep(int chess_id, int steps) const {
  if (findUnderWay(chess_id) == nullptr) return false;
  const auto [met_fence, walk] = getObstacleSteps(chess_id, steps);
  // A fence may shorten a move as long as one cell is left; without a fence the roll must be used
  // in full.
  return met_fence ? !walk.empty() : std::ssize(walk) == steps;
}

bool Player::hasChessCanMoveStep(int step_num) const {
  return std::ranges::any_of(chess,
                             [&](const Chess& one) { return canChessMoveStep(one.chess_id, step_num); });
}

Pos Player::getChessMovePos(int chess_id, int steps) const {
  const Chess* mover = findChess(chess_id);
  if (mover == nullptr || mover->isFinished()) return kNowhere;
  if (mover->isNotMoved() && steps == kSix) return {player_id, kStart};
  if (!canChessMoveStep(chess_id, steps)) return mover->getBoardPos();
  const Walk walk = getObstacleSteps(chess_id, steps).walk;
  // A roll of 0 passes the check above with an empty walk, which has no last cell to return.
  return walk.empty() ? kNowhere : walk.back();
}

int Player::moveChessBackStep(int chess_id) const {
  const Chess* found = findUnderWay(chess_id);
  // Counts the cells behind plus the step home, the length of the walk that `moveChessBack`
  // returns. On a first lap this equals `step`.
  return found != nullptr ? static_cast<int>(cellsBehind(found->getBoardPos(), player_id).size()) + 1 : 0;
}

int Player::checkRollPointRules(int /*dice_num*/) const {
  if (std::ranges::count_if(chess, &Chess::isFinished) != kChessCount - 1) return 0;
  // Just one chessman is unfinished here, so the search finds it. On step 53 it needs a 4; at home
  // the distance is 57, out of reach of one roll, and the answer is 0.
  const int distance = kFinishStep - std::ranges::find_if_not(chess, &Chess::isFinished)->step;
  return distance <= kSix ? distance : 0;
}

Cell Player::startToMoveChess(int chess_id) {
  if (Chess* found = findChess(chess_id)) found->updatePos({player_id, kStart}, 1);
  return kStart;
}

Walk Player::moveChess(int chess_id, int steps) {
  Walk walk = getObstacleSteps(chess_id, steps).walk;
  // A walk with cells proves that the id is valid. A walk that is shorter than the roll is carried
  // out as it is, so ask `canChessMoveStep` first.
  if (!walk.empty()) chess[chess_id - 1].updatePos(walk.back(), static_cast<int>(walk.size()));
  return walk;
}

Walk Player::moveChessBack(int chess_id) {
  Chess* captured = findChess(chess_id);
  if (captured == nullptr || !captured->isUnderWay()) return {};
  // Must be worked out before the chessman is put back, because it starts from the cell where it
  // was captured.
  Walk path = cellsBehind(captured->getBoardPos(), player_id);
  reverse(path);
  path.emplace_back(player_id, kHome);
  captured->updatePos(path.back(), 0);
  return path;
}

}  // namespace kelsa::ludo
