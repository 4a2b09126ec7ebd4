// The drawer's chessmen in motion. A walk is one facade move per cell; each arrival starts the next.

#include <utility>

#include "ludo/rules/match_controller.h"
#include "ludo/view/drawer.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {
namespace {

// Design pixels per second.
constexpr float speedscale = 640;
constexpr float kTakeOffSpeed = 1.5F * speedscale;
constexpr float kStepSpeed = 0.375F * speedscale;
constexpr float kCornerSpeed = 0.53F * speedscale;  // The diagonal into an arm takes as long as any step.
constexpr float kWalkBackSpeed = 10 * speedscale;
constexpr float kIntoBaseSpeed = speedscale;

constexpr Cell kFirstOfArm{3, 6};

constexpr double kLongerThanAnyAnimation = 60;
constexpr int kLongestChain = 12;  // Ample for a walk, a fence stop, a knock-down, a walk home and tears.

}  // namespace

void Drawer::doSelectChess(const Player& player, int chess_id) {
  play(voice::VOICE_FLY);
  game_.setChessSpeed(player.player_id, chess_id, kTakeOffSpeed);
  game_.doMoveChess(player.player_id, chess_id, convertIdToPos(player.player_id), kStart);
  moveBeStop_ = false;
}

int Drawer::doMoveChess(Player& player, int chess_id, int step_num) {
  const Walk cells = player.moveChess(chess_id, step_num);
  const int count = static_cast<int>(cells.size());
  playAnimation_ = true;
  moveBeStop_ = count != step_num;
  game_.setChessSpeed(player.player_id, chess_id, kStepSpeed);
  startWalk(player.player_id, chess_id, cells);
  return count;
}

void Drawer::moveChessBack(int player_id, int chess_id, const Walk& movePath) {
  playAnimation_ = false;
  game_.setChessSpeed(player_id, chess_id, kWalkBackSpeed);
  startWalk(player_id, chess_id, movePath);
}

void Drawer::hitChess(int playerId, int chessId, Walk movePath, bool reversal) {
  game_.hitChess(playerId, chessId, std::move(movePath), reversal);
  play(voice::VOICE_HIT);
}

void Drawer::showChessCry(int playerId, int chessId) {
  game_.showChessCry(playerId, chessId);
  game_.noticePlayerChessBeHit(playerId, chessId);
}

void Drawer::chessReachDestnation(int playerId, int chessId) {
  play(voice::VOICE_END);
  game_.chessReachDestnation(playerId, chessId);
}

void Drawer::doMoveChessPos(Player& player, int chess_id, int px, int py, int x, int y) {
  if (Chess* chess = player.findChess(chess_id)) chess->updatePos(convertPosToId(px, py), x, y, 0);
  game_.doMoveChess(player.player_id, chess_id, {px, py}, {x, y});
}

bool Drawer::isAnimating() const {
  return game_.isAnimating();
}

void Drawer::finishAnimations() {
  for (int pass = 0; pass < kLongestChain && isAnimating(); ++pass) {
    // Straight to the last cell, which spares the host a burst of footsteps.
    if (walk_ && !walk_->cells.empty()) walk_->cells = {walk_->cells.back()};
    game_.Update(kLongerThanAnyAnimation);
  }
}

void Drawer::startWalk(int player_id, int chess_id, const Walk& cells) {
  if (!walk_) walk_ = {player_id, chess_id, {cells.begin(), cells.end()}};
  continueWalk();
}

void Drawer::continueWalk() {
  if (walk_->cells.empty()) return endWalk();
  const Pos next = walk_->cells.front();
  walk_->cells.pop_front();
  playAnimation_ ? stepForward(next) : stepBack(next);
}

void Drawer::stepForward(Pos pos) {
  if (pos.cell() != kFinish) play(voice::VOICE_MOVING);
  game_.setChessSpeed(walk_->player_id, walk_->chess_id,
                      pos.cell() == kFirstOfArm ? kCornerSpeed : kStepSpeed);
  game_.doMoveChess(walk_->player_id, walk_->chess_id, convertIdToPos(pos.player_id), pos.cell());
}

void Drawer::stepBack(Pos pos) {
  if (pos.cell() == kHome) {
    play(voice::VOICE_BACK_END);
  } else {
    appinvoker_.playSound(voice::VOICE_BACK, kPlayUntilStopped);
  }
  if (walk_->cells.empty()) game_.setChessSpeed(walk_->player_id, walk_->chess_id, kIntoBaseSpeed);
  game_.doMoveChessTranslation(walk_->player_id, walk_->chess_id, convertIdToPos(pos.player_id), pos.cell());
}

void Drawer::endWalk() {
  const RunningWalk ended = *std::exchange(walk_, std::nullopt);
  appinvoker_.stopSound(voice::VOICE_BACK);
  game_.setChessSpeed(ended.player_id, ended.chess_id, kStepSpeed);
  if (std::exchange(moveBeStop_, false)) {
    stopAtFence(ended.player_id, ended.chess_id);
  } else if (controller_) {
    controller_->onMoveChessAnimateFinish(ended.player_id, ended.chess_id);
  }
}

void Drawer::stopAtFence(int player_id, int chess_id) {
  play(voice::VOICE_OBSTACLE_STOP);
  const Player* player = controller_ ? controller_->findPlayer(controller_->current_gamer_id) : nullptr;
  const Walk ahead = player ? player->getInnerMoveChess(chess_id, 1) : Walk{};
  // With no cell ahead nothing blinks, but the facade still reports the end of the walk.
  game_.startStopAni(ahead.empty() ? kNowhere : ahead.front(), player_id, chess_id);
}

void Drawer::onChessAnimateFinish(int /*player_id*/, int /*chess_id*/) {
  walk_ ? continueWalk() : controller_->onSelectChessAnimateFinish();
}

void Drawer::onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) {
  controller_->onChessHitAnimateFinish(player_id, chess_id, movePath);
}

void Drawer::onChessCryAnimateFinish(int player_id, int chess_id) {
  controller_->onChessCryAnimateFinish(player_id, chess_id);
}

void Drawer::onMoveChessAnimateFinish(int player_id, int chess_id) {
  controller_->onMoveChessAnimateFinish(player_id, chess_id);
}

void Drawer::onReset() {
  // The host loops the sound of a walk home until it is told to stop, also into the next match.
  if (walk_ && !playAnimation_) appinvoker_.stopSound(voice::VOICE_BACK);
  walk_.reset();
}

}  // namespace kelsa::ludo
