#pragma once

#include <iosfwd>

#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {

class Player;

/// Walks of the board model, printed for a developer to read. The context and the stream outlive it.
class LogicChecks {
 public:
  /// Builds a board of its own, which is never drawn.
  LogicChecks(Context& context, std::ostream& out);

  /// Each check below, under its name.
  void runAll();

  void doTestPlayerMoveStep();
  void doTestPlayerMoveRound();
  void doTestPlayerMoveBack();
  void doTestController();
  void doTestMoveToFinial();

 private:
  void printWalk(Player& player, int steps);
  void printCell(const Player& player);

  LudoGame game_;
  std::ostream& out_;
};

}  // namespace kelsa::ludo
