/*
 * Runs walks of the board model and one short stretch of a local match, and prints the cells
 * reached; nothing is compared with an expected value, so the reader judges the output. The model
 * checks make their own players on the stack and touch only those. The controller check and the
 * last one also use the shared facade, which is therefore reset after each check.
 */
#include "ludo/match/dev/logic_checks.h"

#include <ostream>

#include <fmt/core.h>

#include "framework/context.h"
#include "ludo/match/controller.h"

namespace kelsa::ludo {
namespace {

/// Every check moves the first chessman.
constexpr int kChess = 1;

// Gets the chessman ready for moveChess from a fresh player. doTestPlayerMoveRound does without
// it, as it puts the chessman on a cell directly.
Player takenOff(int seat) {
  Player player(seat);
  player.startToMoveChess(kChess);
  return player;
}

}  // namespace

LogicChecks::LogicChecks(Context& context, std::ostream& out) : game_(context), out_(out) {
  game_.Preload();
  game_.Initialize();
}

void LogicChecks::runAll() {
  using Check = std::pair<const char*, void (LogicChecks::*)()>;
  // Checks run in the order of this list. A new one needs an entry here besides its declaration,
  // or runAll passes it by.
  for (const auto& [name, check] : {Check{"doTestPlayerMoveStep", &LogicChecks::doTestPlayerMoveStep},
                                    Check{"doTestPlayerMoveRound", &LogicChecks::doTestPlayerMoveRound},
                                    Check{"doTestPlayerMoveBack", &LogicChecks::doTestPlayerMoveBack},
                                    Check{"doTestController", &LogicChecks::doTestController},
                                    Check{"doTestMoveToFinial", &LogicChecks::doTestMoveToFinial}}) {
    out_ << name << '\n';
    (this->*check)();
    game_.reset();
  }
}

void LogicChecks::doTestPlayerMoveStep() {
  Player player = takenOff(1);
  // The lengths add up to 66 cells. A refused walk is skipped and leaves the chessman where it is,
  // so the next length is tried from the same cell.
  for (const int steps : {23, 23, 20}) {
    if (player.canChessMoveStep(kChess, steps)) printWalk(player, steps);
  }
}

void LogicChecks::doTestPlayerMoveRound() {
  Player player(1);
  player.findChess(kChess)->updatePos({3, 1, 5}, 0);
  // The second walk goes on from where the first ended, 16 cells in all.
  printWalk(player, 8);
  printWalk(player, 8);
}

void LogicChecks::doTestPlayerMoveBack() {
  Player first = takenOff(1);
  Player second = takenOff(2);
  first.moveChess(kChess, 15);
  second.moveChess(kChess, 2);
  const Ruler ruler(game_.context.log);
  // The ruler only names the chessmen that would have to go back; none is moved here, and an empty
  // answer prints nothing.
  for (const Chess& chess :
       ruler.getShouldMoveBackChess(1, first.getBoardPos(kChess), {{1, &first}, {2, &second}})) {
    out_ << fmt::format("get should move back chess {}-{}\n", chess.player_id, chess.chess_id);
  }
}

void LogicChecks::doTestController() {
  Controller controller(game_, GAME_CLASSIC_V2);
  controller.start();
  LocalSnapshot table;
  // Both seats enter as computers; then seat 2 gets the turn and seat 3 becomes the local player.
  for (const int seat : {2, 3}) table.playerInfos.push_back({{.playerId = seat}, GAME_ROLE_COMPUTER});
  table.playerInfos.front().status = PLAYER_IN_TURN;
  table.playerInfos.back().playerType = GAME_ROLE_LOCAL_PLAYER;
  controller.refreshUI(table);

  BaseGamer& gamer = *controller.findGamer(2);
  for (const int dice : {kSix, 3}) {
    // The number is set by hand in place of a thrown one, so the check gives the same dice in
    // every run: a six, then a three.
    gamer.setDiceNum(dice);
    controller.ruler.reportDiceNum(&gamer.player, dice);
    gamer.onDiceNumValid(dice);
    // Thirty frames of 0.1 make three seconds of game time for each number.
    for (int frame = 0; frame < 30; ++frame) {
      controller.onUpdate();
      game_.Update(0.1);
    }
    printCell(gamer.player);
  }
}

void LogicChecks::doTestMoveToFinial() {
  Player player = takenOff(1);
  player.moveChess(kChess, 55);
  printCell(player);
  // Here the step goes through a drawer, which moves the model as well as the picture, so the cell
  // printed next shows the effect of 55 steps and one more.
  Drawer(game_, GAME_VS_LOCAL).doMoveChess(player, kChess, 1);
  printCell(player);
}

void LogicChecks::printWalk(Player& player, int steps) {
  // Counted up before printing, so the first cell is step 1. The walk itself happens in the loop's
  // range expression, and the player stays moved afterwards.
  int step = 0;
  for (const Pos pos : player.moveChess(kChess, steps)) {
    out_ << fmt::format("chess_id:{}, step:{}, pid:{}, x={}, y={}\n", kChess, ++step, pos.player_id, pos.x,
                        pos.y);
  }
}

void LogicChecks::printCell(const Player& player) {
  const Pos pos = player.getBoardPos(kChess);
  out_ << fmt::format("pid:{}, x={}, y={}\n", pos.player_id, pos.x, pos.y);
}

}  // namespace kelsa::ludo
