#pragma once

#include <map>
#include <optional>
#include <string>

#include "ludo/protocol/pos.h"

namespace kelsa::ludo {

/// One chessman.
struct Chess {
  static constexpr int init_x = kStart.x;
  static constexpr int init_y = kStart.y;
  static constexpr int home_x = kHome.x;
  static constexpr int home_y = kHome.y;
  static constexpr int win_x = kFinish.x;
  static constexpr int win_y = kFinish.y;

  Chess(int pid, int id) : player_id(pid), chess_id(id), c_player_id(pid) {}

  /// Puts it on a cell of board `pid`, or of its present board, `steps` further along. Home zeroes the count.
  void updatePos(std::optional<int> pid, int nx, int ny, int steps) {
    c_player_id = pid.value_or(c_player_id);
    x = nx;
    y = ny;
    step = isNotMoved() ? 0 : step + steps;
  }
  void updatePos(Pos pos, int steps) { updatePos(pos.player_id, pos.x, pos.y, steps); }

  [[nodiscard]] Cell getPos() const { return {x, y}; }
  [[nodiscard]] Pos getBoardPos() const { return {c_player_id, x, y}; }
  [[nodiscard]] static Cell getFinishedPos() { return kFinish; }
  [[nodiscard]] bool isNotMoved() const { return getPos() == kHome; }
  [[nodiscard]] bool isFinished() const { return getPos() == kFinish; }
  [[nodiscard]] bool isUnderWay() const { return !isNotMoved() && !isFinished(); }

  int player_id;  ///< The owner's seat.
  int chess_id;
  int c_player_id;  ///< The board it stands on: its owner's at home and on the finish.
  int x = home_x;
  int y = home_y;
  int step = 0;  ///< 0 at home, 1 on its start cell, 57 on the finish after one lap.
};

/// Where a chessman is to be drawn, and in which skin.
struct ChessPlacement {
  int boardId = 1;
  int x = kHome.x;
  int y = kHome.y;
  std::string chessSkin;
};

/// Seat, then chessman id.
using ChessTable = std::map<int, std::map<int, ChessPlacement>>;

}  // namespace kelsa::ludo
