#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/random.h"
#include "ludo/rules/match_controller.h"

namespace kelsa::ludo {

/// The seats that 2, 3 or 4 players take. Seat 3 is always one of them, and two sit opposite each other.
[[nodiscard]] std::vector<int> seatsOf(int players);

/// All seats: the winners, then the others by how far they have come.
[[nodiscard]] std::vector<int> rankSeats(const MatchController& match, const std::vector<int>& winners);

/// The stand-in referee's own match, played by the game's rules with no messages and no waiting. Seat 3
/// begins.
class RefereeBoard final : public MatchController {
 public:
  /// All that one choice brought about.
  struct Move {
    int seat = 0;
    int chess_id = 0;
    int dice = 0;
    bool take_off = false;
    Pos landing;
    bool passed_barrier = false;  ///< It went by the closed home column that it would have entered.
    bool opened_barrier = false;
    std::optional<Chess> victim;
    std::optional<Prop> picked;
    std::optional<Prop> laid;  ///< In place of the one picked.
  };

  RefereeBoard(Log& match_log, gametype game, int players, std::uint32_t seed);

  [[nodiscard]] int seat() const { return current_gamer_id.value_or(kLocalSeat); }
  [[nodiscard]] int dice() const { return findGamer(seat())->getDiceNum(); }
  /// Of the seat in turn, in a row, the last roll included.
  [[nodiscard]] int sixes() const;
  [[nodiscard]] int heldProps(int holder, proptype type) const;
  /// In the order of their wins.
  [[nodiscard]] const std::vector<int>& winners() const { return winners_; }
  [[nodiscard]] std::vector<int> ranking() const;
  [[nodiscard]] bool isDecided() const;

  // Everything below is done by the seat in turn.

  [[nodiscard]] int throwDie() { return random_.between(1, kSix); }
  /// Records a roll. False when it allows no move.
  bool takeRoll(int value);
  [[nodiscard]] bool mayChoose(int chess_id) const;
  /// The computer's choice; 0 when the roll allows none.
  [[nodiscard]] int suggestChoice();
  /// The choice must be allowed.
  Move play(int chess_id);
  /// Passes the turn, unless the seat has earned another roll. Returns the fences that expire, by owner.
  std::map<int, PropsInfos> endRoll();

  /// False when the seat holds none.
  bool spendProp(proptype type);
  /// Spends a fence prop. False when there is none or the cell is not free.
  bool placeFence(Pos cell);
  /// Any cell of the grid.
  [[nodiscard]] Pos randomCell();

 private:
  void start() override {}
  void onUpdate() override {}
  void OnData(std::string_view /*text*/) override {}
  void onChessClick(int /*player_id*/, int chess_id, bool /*userclick*/) override { suggestion_ = chess_id; }

  void land(Player& player, Move& move);
  std::optional<Prop> layProp(proptype type, bool isFirst);

  gametype game_;
  engine::Random random_;
  std::map<int, std::map<proptype, int>> held_;
  std::vector<int> winners_;
  bool playable_ = false;  ///< The last roll allowed a move.
  int suggestion_ = 0;
};

}  // namespace kelsa::ludo
