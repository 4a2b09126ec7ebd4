#pragma once

#include <map>
#include <optional>
#include <string>

#include "ludo/protocol/msg_sender.h"
#include "ludo/protocol/snapshot.h"
#include "ludo/rules/match_controller.h"
#include "ludo/view/drawer.h"

namespace kelsa::ludo {

/// Whether a chessman captured on this cell falls to the right.
[[nodiscard]] constexpr bool knockDownSide(Pos cell) {
  const int board = cell.player_id;
  return board != 4 && !(board == 2 && cell.x == 1) && !(board == 3 && cell.x == 3);
}

/// A match on the screen: the steps that all kinds of match take alike, each in the model and in the picture
/// at once. The facade outlives it.
class DrawnMatch : public MatchController {
 public:
  void start() override { drawer_.updateController(*this); }
  void onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) override;

 protected:
  DrawnMatch(LudoGame& game, vstype mode);

  /// Starts a walk and restacks the cell it leaves. Returns the number of cells.
  int walk(Player& player, int chess_id, int steps);
  /// The chessman that `chess` captures where it stands. Of several, only the first is.
  [[nodiscard]] std::optional<Chess> findVictim(const Chess& chess) const;
  /// Sends it home in the model and starts its fall.
  void knockDown(const Chess& victim);
  /// Gives the seat the next place, unless it has one.
  void awardRank(int seat);
  void setBarrier(Player& player, bool closed, std::optional<gametype> game_type);
  void checkOverlapUnselect(bool playSound = true);
  void logChoice(int player_id, int chess_id, bool userclick) const;

  void layProp(proptype type, Pos pos);
  /// Takes the system prop off the cell, if there is one, and tells the host that the seat in turn has it.
  std::optional<proptype> pickUpProp(Pos pos);
  void showFence(Pos pos) { drawer_.showProps(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, pos); }

  /// A seat's entry of a chessman table. It has all four: one that is not drawn could never end a walk.
  [[nodiscard]] static ChessTable::mapped_type placements(const Player& player, const std::string& skin);
  /// Whether the seat lies on the far side of the device, where texts are turned round.
  [[nodiscard]] static bool isUpperSeat(int seat) { return seat == 1 || seat == 2; }

  Drawer drawer_;
  MsgSender msgsender_;
  int finishGameNumber_ = 0;          ///< How many seats have won.
  std::map<int, int> playerRanking_;  ///< Their places, by seat.
};

}  // namespace kelsa::ludo
