#pragma once

#include <array>
#include <map>
#include <vector>

#include "ludo/protocol/logic_constants.h"
#include "ludo/rules/chess.h"

namespace kelsa::ludo {

class MatchController;

/// One seat's chessmen and every question about their moves. An id that names no chessman is answered like a
/// chessman that cannot move: with false, 0, an empty walk or `kNowhere`.
class Player {
 public:
  struct ChessCount {
    int player_id = 0;  ///< 0 when there are none.
    int count = 0;
  };

  struct ObstacleSteps {
    bool met_fence = false;
    Walk walk;
  };

  /// Until `init` the player is alone on an empty board.
  explicit Player(int id);
  /// Joins the match, which outlives it, with all chessmen at home.
  void init(const MatchController& controller);

  void leave() { left_ = true; }
  [[nodiscard]] bool isleave() const { return left_; }

  /// A barrier closes the home column: the seat's chessmen go round the board once more.
  [[nodiscard]] bool hasBarrier() const { return has_barrier_; }
  void setHasBarrier(bool has_barrier) { has_barrier_ = has_barrier; }
  [[nodiscard]] gametype getGameType() const { return game_type_; }
  void setGameType(gametype game_type) { game_type_ = game_type; }

  // Where the chessmen stand.

  [[nodiscard]] Chess* findChess(int chess_id);
  [[nodiscard]] const Chess* findChess(int chess_id) const;
  [[nodiscard]] Pos getBoardPos(int chess_id) const;
  [[nodiscard]] ChessCount findChessNumByPos(int boardId, int x, int y) const;
  [[nodiscard]] std::vector<Chess> getAllChessAt(Pos pos) const;
  [[nodiscard]] bool ifAllChessNotMoved() const;
  [[nodiscard]] bool hasNotMovedChess() const;
  [[nodiscard]] std::map<int, Chess> getAllNotMovedChess() const;
  /// True for every id once the seat has been found to have won.
  [[nodiscard]] bool ifChessFinished(int chess_id) const;
  /// Whether the seat has won; in a quick match one finished chessman is enough. A win is never taken back.
  bool ifAllChessFinished();

  // What a move would do.

  /// The cells a chessman would pass, ending where it lands or on the finish, whatever stands in the way.
  [[nodiscard]] Walk getInnerMoveChess(int chess_id, int steps) const;
  /// The same, but empty when another seat holds the landing cell with two chessmen; passing over such a
  /// blockade is allowed.
  [[nodiscard]] Walk innerMoveChess(int chess_id, int steps) const;
  /// The walk of `innerMoveChess`, cut before the first fence and then stepped back off blockades.
  [[nodiscard]] ObstacleSteps getObstacleSteps(int chess_id, int steps) const;
  /// The finish must be reached exactly; a fence may shorten a move to one cell. A take-off is not a move.
  [[nodiscard]] bool canChessMoveStep(int chess_id, int steps) const;
  [[nodiscard]] bool hasChessCanMoveStep(int step_num) const;
  /// Where the move or take-off would end: the present cell when it is illegal, `kNowhere` for a finished
  /// chessman and for a move of 0.
  [[nodiscard]] Pos getChessMovePos(int chess_id, int steps) const;
  /// The step count that belongs to the chessman's cell on a first lap; 0 at home and on the finish.
  [[nodiscard]] int moveChessBackStep(int chess_id) const;
  /// The roll that would finish the seat's last chessman, or 0. The present dice value plays no part.
  [[nodiscard]] int checkRollPointRules(int dice_num) const;

  // Moves. They do not test legality.

  /// Takes a chessman at home off to its start cell.
  Cell startToMoveChess(int chess_id);
  /// Returns the cells walked: fewer than `steps` when a fence stopped the chessman.
  Walk moveChess(int chess_id, int steps);
  /// Sends a captured chessman home and returns its way there, back along the first lap.
  Walk moveChessBack(int chess_id);

  ServerId ori_player_id = 0;
  int player_id;
  std::array<Chess, kChessCount> chess;  ///< In id order; `findChess` takes the id.

 private:
  [[nodiscard]] const Chess* findUnderWay(int chess_id) const;
  [[nodiscard]] bool isBlockade(Pos pos) const;

  const MatchController* controller_ = nullptr;
  gametype game_type_ = GAME_CLASSIC_V2;
  bool has_barrier_ = false;
  bool has_win_ = false;
  bool left_ = false;
};

/// By seat.
using Players = std::map<int, Player*>;

}  // namespace kelsa::ludo
