#pragma once

#include <array>
#include <memory>
#include <vector>

#include "ludo/view/animation_chessman.h"
#include "ludo/view/base_marks.h"
#include "ludo/view/board.h"
#include "ludo/view/dice.h"
#include "ludo/view/ludo_game.h"
#include "ludo/view/prop_markers.h"

namespace kelsa::ludo {

/// Everything that the facade builds once there is a window. Private to its source files.
struct LudoGame::Scene {
  Scene(Stage stage, int playerindex) : board(stage, playerindex), marks(stage, board), props(stage) {}

  Board board;
  BaseMarks marks;
  PropMarkers props;
  std::array<std::array<std::unique_ptr<AnimationChessman>, kChessCount>, kSeatCount> chess;
  std::vector<Dice> dice;
};

}  // namespace kelsa::ludo
