#pragma once

#include <ostream>
#include <vector>

#include "ludo/rules/match_controller.h"
#include "tests/support/captured_log.h"

namespace kelsa::ludo {

inline void PrintTo(const Pos& pos, std::ostream* out) {
  *out << '(' << pos.player_id << ": " << pos.x << ", " << pos.y << ')';
}

struct WithLog {
  test::CapturedLog captured;
};

/// A match that does nothing by itself: the test sets the board up and sees what is clicked.
class RulesHarness : public WithLog, public MatchController {
 public:
  explicit RulesHarness(const std::vector<int>& seats = {1, 2, 3, 4}) : MatchController(captured) {
    for (const int seat : seats) addGamer(seat, GAME_ROLE_COMPUTER);
  }

  void start() override {}
  void onUpdate() override {}
  void OnData(std::string_view /*text*/) override {}
  void onChessClick(int /*player_id*/, int chess_id, bool /*userclick*/) override { clicked = chess_id; }

  Player& player(int seat) { return gamers.at(seat)->player; }

  /// Puts the seat's chessmen, from id 1 on, on these cells, with the step counts of a first lap.
  Player& place(int seat, const std::vector<Pos>& cells) {
    Player& owner = player(seat);
    for (int id = 1; id <= std::ssize(cells); ++id) {
      Chess& chess = *owner.findChess(id);
      chess.updatePos(cells[id - 1], 0);
      chess.step = owner.moveChessBackStep(id);
    }
    return owner;
  }

  /// The chessman that the computer picks for this roll, or 0.
  int choice(int seat, int dice) {
    clicked = 0;
    gamers.at(seat)->onDiceNumValid(dice);
    return clicked;
  }

  int clicked = 0;
};

}  // namespace kelsa::ludo
