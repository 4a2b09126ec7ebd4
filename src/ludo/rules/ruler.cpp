/*
 * Turns rolls into turn decisions and picks out captured chessmen. For each roll reportDiceNum
 * must run before checkDiceNum, which reads the count of sixes that the report has just updated.
 * The further roll is a single flag shared by all seats: reportDiceNum and addDice set it,
 * canDiceAgain takes it and reportRoundFinish drops it. Whether a chessman can move is left to
 * Player.
 */
#include "ludo/rules/ruler.h"

#include <utility>

#include "ludo/rules/road.h"

namespace kelsa::ludo {

void Ruler::reportDiceNum(const Player* player, int dice_num) {
  if (player == nullptr) return;
  int& sixes = player_six_times[player->player_id];
  const int last_dice = std::exchange(player_last_dice[player->player_id], dice_num);
  if (dice_num != kSix) {
    sixes = 0;
  } else {
    // Rolls of 6, 6, 6 count 1, 2, 3. A six after another number, or after a finished round, which
    // stores 0, starts again at 1.
    sixes = last_dice == kSix ? sixes + 1 : 1;
  }
  log_->debug_log("Ruler:reportDiceNum pid:%d num:%d, six times:%d", player->player_id, dice_num, sixes);
  if (dice_num == kSix && sixes < kSixesToForfeit) addDice("dice number is 6");
}

Ruler::Verdict Ruler::checkDiceNum(const Player* player, int dice_num) const {
  if (player == nullptr) return err_has_to_move_next;
  // Looked up without inserting, so a seat that has no entry yet cannot have forfeited.
  const auto sixes = player_six_times.find(player->player_id);
  const bool forfeited =
      dice_num == kSix && sixes != player_six_times.end() && sixes->second >= kSixesToForfeit;
  return !forfeited && canSelectChess(player, dice_num) ? err_valid : err_has_to_move_next;
}

void Ruler::addDice(std::string_view reason) {
  log_->debug_log("addDice reason is %s", reason);
  player_dice_again_ = true;
}

bool Ruler::canDiceAgain(const Player* /*player*/, int /*dice_num*/) {
  return std::exchange(player_dice_again_, false);
}

void Ruler::reportRoundFinish(const Player* player) {
  // Cleared even for a null player, so that an unused further roll does not pass to the next seat.
  player_dice_again_ = false;
  if (player == nullptr) return;
  player_six_times[player->player_id] = 0;
  player_last_dice[player->player_id] = 0;
}

bool Ruler::canSelectChess(const Player* player, int dice_num) {
  if (player == nullptr) return false;
  // The take-off is tested on its own because hasChessCanMoveStep does not count it as a move.
  return (dice_num == kSix && player->hasNotMovedChess()) || player->hasChessCanMoveStep(dice_num);
}

bool Ruler::canMoveChess(const Player* player, int chess_id, int dice_num) {
  return player != nullptr && player->canChessMoveStep(chess_id, dice_num);
}

bool Ruler::isPlayerWin(Player* player) {
  return player != nullptr && player->ifAllChessFinished();
}

bool Ruler::isGameOver(int player_count, int not_win_count) {
  // The match goes on while at least two players have not won; a player count outside 2 to
  // kSeatCount ends it at once.
  return player_count < 2 || player_count > kSeatCount || not_win_count <= 1;
}

std::vector<Chess> Ruler::getOverlapChess(Pos chess_pos, const Players& all_players) {
  std::vector<Chess> found;
  for (const auto& [seat, player] : all_players) {
    for (const Chess& chess : player->getAllChessAt(chess_pos)) found.push_back(chess);
  }
  return found;
}

std::vector<Chess> Ruler::getShouldMoveBackChess(int player_id, Pos chess_pos,
                                                 const Players& all_players) const {
  if (Road::isSafe(chess_pos.x, chess_pos.y)) {
    log_->debug_log("getShouldMoveBackChess: is safe");
    return {};
  }
  std::vector<Chess> captured = getOverlapChess(chess_pos, all_players);
  // The mover's own chessmen may share the cell and stay there.
  std::erase_if(captured, [&](const Chess& chess) { return chess.player_id == player_id; });
  return captured;
}

}  // namespace kelsa::ludo
