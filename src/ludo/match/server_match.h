#pragma once

#include <set>

#include "engine/core/queue.h"
#include "ludo/match/drawn_match.h"
#include "ludo/protocol/operation.h"

namespace kelsa::ludo {

/// A match whose truth lives on a server: what playing and watching one have in common. Operations are taken
/// one a frame and checked against the model. One that does not fit is reported and changes nothing; only a
/// snapshot brings the board back in line.
///
/// An animation holds the queue. Where the hold is released early, a handler that is about to touch the
/// chessmen first has the drawer finish what is running, so every animation still ends exactly once.
class ServerMatch : public DrawnMatch {
 public:
  void onUpdate() override;
  void onChessHitAnimateFinish(int player_id, int chess_id, const Walk& movePath) override;
  void onChessCryAnimateFinish(int /*player_id*/, int /*chess_id*/) override { waitAnimate_finish_ = false; }

  [[nodiscard]] bool isGamerEmpty() const { return gamers.empty(); }
  /// The queue is empty and nothing holds it.
  [[nodiscard]] bool isIdle() const { return !waitAnimate_finish_ && opeartion_queue_.isEmpty(); }

 protected:
  /// A backlog of more than `queue_limit` operations is dropped in favour of a snapshot.
  ServerMatch(LudoGame& game, vstype mode, std::size_t queue_limit)
      : DrawnMatch(game, mode), queue_limit_(queue_limit) {}

  void innerOpeartion(Operation operation);
  /// Calls the operation's handler, unless the operation is for a seat where nobody sits.
  virtual void handleOpeartion(const Operation& operation);

  virtual void handleOpeartionRollDice(const incoming::NotifyRollDice& roll) = 0;
  virtual void handleOpeartionGetDiceNum(const incoming::ShowDice& dice) = 0;
  virtual void handleOpeartionChessMove(const incoming::MoveChess& move) = 0;
  virtual void handleOpeartionChessMoveBack(const incoming::BackToOriginal& capture) = 0;
  virtual void handleOpeartionPlayerExit(const incoming::ExitGame& exit);
  virtual void handleOpeartionUseProp(const incoming::UseTool& use);
  virtual void handleOpeartionRemoveProp(const incoming::RemoveTool& remove) = 0;
  virtual void handleOpeartionPickProp(const incoming::PickTool& pick) = 0;
  virtual void refreshUI(const ServerSnapshot& snapshot) = 0;

  /// The server takes a chessman off that is at home.
  virtual void acceptTakeOff(BaseGamer& gamer, const incoming::TakeOffChess& take_off);
  /// A new system prop.
  virtual void addProp(proptype propId, Pos pos) = 0;
  /// What a snapshot says of a seat, other than its chessmen.
  virtual void handlePlayerStatus(BaseGamer& gamer, const ServerSeat& seat);

  // Steps of the handlers: server_match.cpp.

  /// Makes it the seat in turn and moves the highlight there.
  void giveTurnTo(int seat);
  void takeOff(BaseGamer& gamer, int chess_id);
  /// Reports a step that is not positive, and gives the turn to the mover.
  void announceMove(const incoming::MoveChess& move);
  /// Whether the move ends where the server says. If not, that is reported.
  [[nodiscard]] bool checkMove(const Player& player, const incoming::MoveChess& move) const;
  /// Knocks the chessman down, unless it is at home already.
  bool capture(const Chess& victim);
  /// The arrival animation and the rank, if the chessman's walk has earned them.
  void checkFinish(Player& player, int chess_id);
  void leave(Player& player);

  // Props and fences: server_props.cpp.

  /// Records and shows a fence; a seat has at most one on a cell.
  void addPlayerProp(int playerId, proptype propId, Pos pos);
  void sendPlayerGetPropMessage(const incoming::PickTool& pick) const;
  /// Redraws all props if the snapshot's differ, as `propsDiffer` sees it.
  void refreshProps(const ServerSnapshot& snapshot);

  // Seats of a snapshot: server_snapshot.cpp.

  /// Brings the seats in line. True when the chessmen had to be rebuilt; their stacks are then not laid out.
  bool refreshSeats(const std::vector<ServerSeat>& seats);

  bool waitAnimate_finish_ = false;  ///< Holds the queue.

 private:
  std::optional<Operation> innerGetOpeartion() { return opeartion_queue_.deQueue(); }
  /// Empties the queue but for the last name of each seat, which the snapshot that answers the overflow
  /// does not carry.
  void dropBacklog();
  void handleOpeartionChessTakeOff(const incoming::TakeOffChess& take_off);
  void handleOpeartionGENPROP(const incoming::GenTool& prop) { addProp(prop.type, prop.cell); }
  void handleOpeartionShowName(const incoming::ShowName& show);
  void refreshColor(const ServerSeat& seat, bool first);
  [[nodiscard]] bool placeChessmen(Player& player, const ServerSeat& seat) const;
  void echoCurrentOp(const Player& player, const ServerSeat::CurrentOp& current) const;
  void showRank(const ServerSeat& seat, int rank);

  std::size_t queue_limit_;
  Queue<Operation> opeartion_queue_{log};
  bool queue_used_ = false;
  playercolor mycoloreId_ = COLOR_NONE;  ///< Seat 3's, as the last snapshot gave it.
  std::set<int> drawn_seats_;            ///< Those whose chessmen are on the board.
};

}  // namespace kelsa::ludo
