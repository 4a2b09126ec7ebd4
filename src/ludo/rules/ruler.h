#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "ludo/rules/player.h"

namespace kelsa::ludo {

/// Judges rolls, captures and the end of the match. A null player can do nothing and has not won.
class Ruler {
 public:
  enum class Verdict { err_valid = 0, err_has_to_move_next = 1, err_no_chess_can_move = 2 };
  using enum Verdict;

  /// This many sixes in a row forfeit the turn.
  static constexpr int kSixesToForfeit = 3;

  explicit Ruler(Log& log) : log_(&log) {}

  /// Records a roll. A six earns a further roll, unless it forfeits the turn.
  void reportDiceNum(const Player* player, int dice_num);
  /// Judges the roll just recorded: it can be played, or the turn passes.
  [[nodiscard]] Verdict checkDiceNum(const Player* player, int dice_num) const;
  /// Earns the seat in turn a further roll; several reasons in one move still earn only one.
  void addDice(std::string_view reason);
  /// Whether a further roll was earned. Asking uses it up.
  bool canDiceAgain(const Player* player, int dice_num);
  void reportRoundFinish(const Player* player);

  [[nodiscard]] static bool canSelectChess(const Player* player, int dice_num);
  [[nodiscard]] static bool canMoveChess(const Player* player, int chess_id, int dice_num);
  static bool isPlayerWin(Player* player);
  [[nodiscard]] static bool isGameOver(int player_count, int not_win_count);

  /// Copies of all chessmen on a cell, by seat and then by id.
  [[nodiscard]] static std::vector<Chess> getOverlapChess(Pos chess_pos, const Players& all_players);
  /// Those of them that seat `player_id` captures by landing there.
  [[nodiscard]] std::vector<Chess> getShouldMoveBackChess(int player_id, Pos chess_pos,
                                                          const Players& all_players) const;

  // By seat, for its current turn; a seat without an entry counts 0. Open so that a saved match can be
  // resumed.
  std::map<int, int> player_last_dice;
  std::map<int, int> player_six_times;

 private:
  Log* log_;
  bool player_dice_again_ = false;
};

}  // namespace kelsa::ludo
