/*
 * Checks the movement rules from the bottom up: the cells of one board, then ids, colours, props
 * and the queue, then chessmen moved by a Player, and last the blank-cell check. A position is a
 * board id, a row from 1 to 3 and a column from 1 to 6. Tests that need several seats or preset
 * cells build a RulesHarness, whose place() also derives each step count. Predictions are read
 * before moveChess, because that call changes the chessman.
 */
#include <climits>

#include <gtest/gtest.h>

#include "engine/core/queue.h"
#include "ludo/rules/road.h"
#include "ludo/rules/utils.h"
#include "tests/ludo/rules/rules_harness.h"

namespace kelsa::ludo {
namespace {

TEST(Road, WalksOneBoard) {
  using Cells = std::vector<Cell>;
  // Without a starting cell the walk enters the board at {3, 6}. Asking for 99 steps yields the
  // whole outer track, six cells of row 3, {2, 1} and six cells of row 1, which makes 13; the walk
  // stops at the board's edge.
  EXPECT_EQ(Road::moveStep({}, 1, false), (Cells{{3, 6}}));
  EXPECT_EQ(Road::moveStep({}, 99, false).size(), 13U);
  EXPECT_EQ(Road::moveStep(Cell{2, 4}, 5, false), (Cells{{2, 5}, {2, 6}, kFinish}));
  // The flag decides the way at {2, 1}: false goes on to row 1, true turns into row 2, the home
  // column. A chessman already in row 2 heads for the finish even with false.
  EXPECT_EQ(Road::moveStep(Cell{2, 1}, 2, false), (Cells{{1, 1}, {1, 2}}));
  EXPECT_EQ(Road::moveStep(Cell{2, 1}, 2, true), (Cells{{2, 2}, {2, 3}}));
  EXPECT_EQ(Road::moveStep(Cell{1, 5}, 3, true), (Cells{{1, 6}}));
  for (const Cell off_grid : {kHome, kFinish, Cell{4, 1}})
    EXPECT_TRUE(Road::moveStep(off_grid, 3, true).empty());
}

TEST(Utils, GridAndColoursGoRound) {
  for (int id = 1; id <= 4; ++id)
    EXPECT_EQ(convertPosToId(convertIdToPos(id).row, convertIdToPos(id).column), id);
  EXPECT_EQ(convertIdToPos(3), (GridPos{2, 1}));
  EXPECT_EQ(convertIdToPos(0), (GridPos{2, 2}));

  test::CapturedLog log;
  log.is_debug = true;
  playercolor color = COLOR_BLUE;
  for (const playercolor next : {COLOR_RED, COLOR_GREEN, COLOR_YELLOW, COLOR_BLUE}) {
    // Each answer is fed into the next call, so the loop follows one chain and must end on blue,
    // where it began.
    EXPECT_EQ(color = nextColor(color, log), next);
  }
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(nextColor(COLOR_NONE, log), COLOR_BLUE);
  EXPECT_TRUE(log.contains("[--COLOR--] COLOR IS INVALID"));
}

TEST(PropsInfos, FirstPropAnswersForASharedCell) {
  PropsInfos props;
  const Pos cell(2, 1, 4);
  props.addProp(cell, PROP_TYPE_ROLL);
  props.addProp({3, 1, 4}, PROP_TYPE_ROLL);
  EXPECT_EQ(props.addProp(cell, PROP_TYPE_SET_DICE), 3);
  EXPECT_EQ(props.getPropNumByBoardId(2), 2);
  // Both props share the cell. The one added first answers, and delProp removes just that one, so
  // the second pass finds PROP_TYPE_SET_DICE.
  for (const proptype type : {PROP_TYPE_ROLL, PROP_TYPE_SET_DICE}) {
    EXPECT_EQ(props.getProp(cell), type);
    EXPECT_TRUE(props.delProp(cell));
  }
  EXPECT_FALSE(props.getProp(cell));
  EXPECT_FALSE(props.delProp(cell));
}

TEST(Queue, IsFirstInFirstOutAndSurvivesRunningEmpty) {
  test::CapturedLog log;
  log.is_debug = true;
  Queue<char> queue(log);
  queue.enQueue('a');
  queue.enQueue('b');
  EXPECT_EQ(queue.deQueue(), 'a');
  EXPECT_EQ(queue.deQueue(), 'b');
  EXPECT_FALSE(queue.deQueue());
  EXPECT_EQ(log.lines, std::vector<std::string>{"Error: The Queue is empty."});
  queue.enQueue('c');
  EXPECT_EQ(queue.deQueue(), 'c');
}

TEST(Player, FirstLapTakesFiftySixCells) {
  Player player(1);
  player.startToMoveChess(1);
  // The start cell is not part of the walk, and INT_MAX steps end at the finish. Boards follow in
  // the order 1, 2, 4, 3 with 13 cells each: cell 4 is the last on board 1, 4 + 13 = 17 the last
  // on board 2, and 18 the first on board 4.
  const Walk lap = player.getInnerMoveChess(1, INT_MAX);
  ASSERT_EQ(lap.size(), 56U);
  const std::pair<int, Pos> landmarks[] = {{4, {1, 1, 6}},  {17, {2, 1, 6}}, {18, {4, 3, 6}}, {31, {3, 3, 6}},
                                           {50, {1, 2, 1}}, {54, {1, 2, 5}}, {56, {1, 0, 0}}};
  for (const auto& [number, cell] : landmarks) EXPECT_EQ(lap[number - 1], cell) << number;
  player.moveChess(1, 56);
  EXPECT_EQ(player.findChess(1)->step, 57);
}

TEST(Player, BarrierSendsAChessmanRoundAgainUnlessItIsInTheHomeColumn) {
  RulesHarness match;
  Player& player = match.place(1, {{1, 3, 2}, {1, 2, 2}});
  EXPECT_EQ(player.innerMoveChess(1, 4), (Walk{{1, 3, 1}, {1, 2, 1}, {1, 2, 2}, {1, 2, 3}}));
  player.setHasBarrier(true);
  EXPECT_EQ(player.innerMoveChess(1, 4), (Walk{{1, 3, 1}, {1, 2, 1}, {1, 1, 1}, {1, 1, 2}}));
  // Chessman 2 already stands in the home column, so the barrier does not turn it away: four more
  // cells and the finish take exactly 5.
  EXPECT_EQ(player.getChessMovePos(2, 5), Pos(1, kFinish));
}

TEST(Player, MovesObeyTheFinishBlockadesAndFences) {
  const struct {
    const char* name;
    Pos from;
    int roll;
    std::optional<Pos> landing;
    int walked = 0;
    std::vector<Pos> seat2 = {};
    std::vector<Pos> seat4 = {};
    std::optional<Pos> fence = {};
  } cases[] = {
      {"exact finish", {1, 2, 4}, 3, Pos(1, 0, 0), 3},
      {"past the finish", {1, 2, 4}, 4, {}},
      {"onto the own board", {3, 1, 6}, 6, Pos(1, 3, 1), 6},
      {"past another seat's home column", {2, 3, 1}, 2, Pos(2, 1, 1), 2},
      {"backwards", {2, 1, 1}, -1, {}},
      {"onto a blockade", {2, 1, 1}, 3, {}, 0, {{2, 1, 4}, {2, 1, 4}}},
      {"over a blockade", {2, 1, 1}, 4, Pos(2, 1, 5), 4, {{2, 1, 4}, {2, 1, 4}}},
      {"onto two on a safe cell", {2, 3, 5}, 2, Pos(2, 3, 3), 2, {{2, 3, 3}, {2, 3, 3}}},
      {"onto singles of two seats", {2, 1, 1}, 3, Pos(2, 1, 4), 3, {{2, 1, 4}}, {{2, 1, 4}}},
      {"stopped by a fence", {2, 1, 1}, 5, Pos(2, 1, 3), 2, {}, {}, Pos(2, 1, 4)},
      {"fence on the next cell", {2, 1, 3}, 2, {}, 0, {}, {}, Pos(2, 1, 4)},
      {"blockade before the fence", {2, 1, 1}, 5, Pos(2, 1, 2), 1, {{2, 1, 3}, {2, 1, 3}}, {}, Pos(2, 1, 4)},
      {"blockade behind the fence", {2, 1, 1}, 5, {}, 0, {{2, 1, 6}, {2, 1, 6}}, {}, Pos(2, 1, 3)},
  };
  // Two chessmen of one seat block a landing, except on a safe cell, but may be passed. The full
  // roll is tested first: from {2, 1, 1} a 5 aims at {2, 1, 6}, and a blockade there refuses the
  // move whatever the fence does. Otherwise a fence on {2, 1, 4} shortens the move to {2, 1, 3},
  // and a blockade on that cell shortens it again to {2, 1, 2}.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RulesHarness match;
    Player& player = match.place(1, {c.from});
    match.place(2, c.seat2);
    match.place(4, c.seat4);
    if (c.fence) match.gamerProp[1].addProp(*c.fence, PROP_TYPE_SET_OBSTACLE);

    EXPECT_EQ(player.canChessMoveStep(1, c.roll), c.landing.has_value());
    EXPECT_EQ(player.getChessMovePos(1, c.roll), c.landing.value_or(c.from));
    if (!c.landing) continue;
    // The step count grows by the cells walked, not by the roll, so a move cut short by a fence
    // adds less.
    const int steps_before = player.findChess(1)->step;
    EXPECT_EQ(std::ssize(player.moveChess(1, c.roll)), c.walked);
    EXPECT_EQ(player.getBoardPos(1), c.landing);
    EXPECT_EQ(player.findChess(1)->step, steps_before + c.walked);
  }
}

TEST(Player, AnswersForChessmenThatCannotMove) {
  RulesHarness match;
  Player& player = match.place(2, {{2, kHome}, {2, kFinish}, {2, 1, 4}});
  for (const int id : {0, 1, 2, 5}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(player.canChessMoveStep(id, 1));
    EXPECT_TRUE(player.moveChess(id, 1).empty());
    EXPECT_TRUE(player.moveChessBack(id).empty());
    EXPECT_EQ(player.moveChessBackStep(id), 0);
    EXPECT_EQ(player.getChessMovePos(id, 5), id == 1 ? Pos(2, kHome) : kNowhere);
  }
  EXPECT_EQ(player.getChessMovePos(1, 6), Pos(2, kStart));
  EXPECT_EQ(player.getAllNotMovedChess().size(), 2U);
  // A roll of zero counts as possible but has no landing cell, so one answer cannot stand in for
  // the other.
  EXPECT_TRUE(player.canChessMoveStep(3, 0));
  EXPECT_EQ(player.getChessMovePos(3, 0), kNowhere);
}

TEST(Player, WalksBackAlongTheFirstLap) {
  RulesHarness match;
  Player& player = match.place(1, {{2, 3, 6}, {1, kStart}, {1, 2, 1}, {1, 1, 1}});
  // Take-off is step 1, so {1, 2, 1}, 50 cells on, is step 51. {1, 1, 1} is passed only by a
  // chessman kept out of the home column; it counts as 56, one short of the finish at 57.
  const int steps[] = {6, 1, 51, 56};  // The last cell is not on the first lap.
  for (int id = 1; id <= 4; ++id) EXPECT_EQ(player.moveChessBackStep(id), steps[id - 1]);
  EXPECT_EQ(player.moveChessBack(1),
            (Walk{{1, 1, 6}, {1, 1, 5}, {1, 1, 4}, {1, 1, 3}, {1, 1, 2}, {1, kHome}}));
  EXPECT_EQ(player.getBoardPos(1), Pos(1, kHome));
  EXPECT_EQ(player.findChess(1)->step, 0);
  EXPECT_EQ(player.moveChessBack(2), (Walk{{1, kHome}}));
}

TEST(Player, AsksForTheRollThatFinishesItsLastChessman) {
  const Pos done(1, kFinish);
  const std::pair<std::vector<Pos>, int> cases[] = {{{done, {1, 2, 1}, done, done}, 6},
                                                    {{done, done, done, {1, 2, 6}}, 1},
                                                    {{done, done, done, {1, 3, 1}}, 0},
                                                    {{done, done, {1, 2, 6}, {1, 2, 6}}, 0},
                                                    {{done, done, done, done}, 0}};
  for (const auto& [cells, roll] : cases)
    EXPECT_EQ(RulesHarness().place(1, cells).checkRollPointRules(3), roll);
}

TEST(Player, OneFinishedChessmanWinsAQuickMatchForGood) {
  RulesHarness match;
  Player& player = match.place(1, {{1, kFinish}});
  EXPECT_FALSE(player.ifAllChessFinished());
  EXPECT_FALSE(player.ifChessFinished(2));
  player.setGameType(GAME_QUICK);
  EXPECT_TRUE(player.ifAllChessFinished());
  // Putting the finished chessman back home does not undo the win, and chessman 2 now counts as
  // finished although it never moved.
  match.place(1, {{1, kHome}});
  EXPECT_TRUE(player.ifAllChessFinished());
  EXPECT_TRUE(player.ifChessFinished(2));
}

TEST(MatchController, ACellIsBlankWithoutPropChessmanOrFence) {
  RulesHarness match;
  match.props_Infos.addProp({1, 1, 3}, PROP_TYPE_ROLL);
  match.gamerProp[4].addProp({1, 1, 4}, PROP_TYPE_SET_OBSTACLE);
  match.place(2, {{1, 1, 5}});
  for (int y = 3; y <= 6; ++y) EXPECT_EQ(match.isBlankPos({1, 1, y}), y == 6);
}

}  // namespace
}  // namespace kelsa::ludo
