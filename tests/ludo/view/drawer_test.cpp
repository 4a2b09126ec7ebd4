/*
 * Checks what the drawer shows and sounds when the rules move something. A test sets up the match,
 * calls the drawer, lets frames pass and compares the events and positions that result. heard()
 * hands over the events so far and empties the list, while settle() first lets the animation run
 * out, so each expectation covers only what happened since the last one. A walk reports its end as
 * an event, and the fence tests check that this report comes neither too early nor not at all.
 */
#include "ludo/view/animation_chessman.h"
#include "ludo/view/base_marks.h"
#include "ludo/view/board.h"
#include "ludo/view/prop_markers.h"
#include "tests/ludo/view/view_test.h"

namespace kelsa::ludo {
namespace {

using DrawerTest = ViewTest;

TEST_F(DrawerTest, TakeOffFliesToTheStartCell) {
  match.player(3).startToMoveChess(2);
  drawer.doSelectChess(match.player(3), 2);
  EXPECT_FLOAT_EQ(game.findChess(3, 2)->speed(), 960);
  EXPECT_EQ(settle(), (Events{"play fly", "took off"}));
  EXPECT_THAT(*game.chessPosition(3, 2), IsAt(-48, -288));
}

TEST_F(DrawerTest, AWalkSoundsEveryCellAndHurriesAcrossTheCorner) {
  place(1, 1, {1, 1, 5});
  EXPECT_EQ(drawer.doMoveChess(match.player(1), 1, 3), 3);
  std::vector<float> speeds;
  while (drawer.isAnimating()) {
    const float speed = game.findChess(1, 1)->speed();
    // Only changes of speed are kept. The second of the three steps crosses diagonally from board
    // 1 to board 2, about 1.41 times as far as a straight one, and 339.2 is about 1.41 times 240,
    // so it takes about as long.
    if (speeds.empty() || speeds.back() != speed) speeds.push_back(speed);
    frame();
  }
  EXPECT_THAT(speeds, testing::Pointwise(testing::FloatEq(), {240.0F, 339.2F, 240.0F}));
  EXPECT_EQ(heard(), (Events{"play move", "play move", "play move", "stop back", "walked 1-1"}));
  EXPECT_THAT(*game.chessPosition(1, 1), IsAt(-48, 144));
}

TEST_F(DrawerTest, TheStepOntoTheFinishIsSilentAndNoStepsEndAtOnce) {
  place(2, 4, {2, 2, 5});
  drawer.doMoveChess(match.player(2), 4, 0);
  // No frame has run yet: a walk of zero steps reports its end within the call itself.
  EXPECT_EQ(heard(), (Events{"stop back", "walked 2-4"}));
  drawer.doMoveChess(match.player(2), 4, 2);
  EXPECT_EQ(settle(), (Events{"play move", "stop back", "walked 2-4"}));
  EXPECT_THAT(*game.chessPosition(2, 4), IsAt(0, 39.2F));
  // The walk leaves the last step silent because the arrival has its own sound, played by this
  // separate call.
  drawer.chessReachDestnation(2, 4);
  EXPECT_EQ(heard(), Events{"play end"});
}

TEST_F(DrawerTest, ACaptureFallsWalksHomeAndCries) {
  place(4, 3, {4, 1, 4});
  drawer.hitChess(4, 3, match.player(4).moveChessBack(3), true);
  EXPECT_EQ(settle(), (Events{"play hit", "knocked down 4-3"}));

  drawer.moveChessBack(4, 3, match.path_home);
  EXPECT_FLOAT_EQ(game.findChess(4, 3)->speed(), 6400);
  frame(3);
  EXPECT_FLOAT_EQ(game.findChess(4, 3)->speed(), 640);
  EXPECT_EQ(settle(), (Events{"loop back", "loop back", "play back_end", "stop back", "walked 4-3"}));
  EXPECT_THAT(*game.chessPosition(4, 3), IsAt(278.3F, -202.3F));

  drawer.showChessCry(4, 3);
  EXPECT_EQ(settle(), Events{"cried 4-3"});
}

TEST_F(DrawerTest, AResetStopsTheSoundOfAWalkHome) {
  place(4, 3, {1, 1, 4});
  drawer.moveChessBack(4, 3, match.player(4).moveChessBack(3));
  // The sound of the walk home is a loop, so the reset has to stop it. The walk is dropped without
  // reporting an end.
  game.reset();
  EXPECT_EQ(settle(), (Events{"loop back", "stop back"}));
}

class FenceTest : public ViewTest {
 protected:
  static constexpr Pos kFence{1, 1, 5};

  FenceTest() {
    match.current_gamer_id = 1;
    match.gamerProp[2].addProp(kFence, PROP_TYPE_SET_OBSTACLE);
    drawer.showProps(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, kFence);
  }

  /// Walks until the fence has stopped the chessman.
  void walkIntoFence(int chess_id, int cells) {
    place(1, chess_id, {1, kStart});
    // Drops the events of the setup, so that the tests hear the walk alone.
    heard();
    EXPECT_EQ(drawer.doMoveChess(match.player(1), chess_id, 5), cells);
    while (game.findChess(1, chess_id)->stage() == CM_MOVEING) frame();
  }
};

TEST_F(FenceTest, EachStopWaitsForItsOwnBlink) {
  // The second stop comes after the first blink has ended, so a leftover end from chessman 1 would
  // finish the walk of chessman 2 too soon.
  for (const int chess_id : {1, 2}) {
    walkIntoFence(chess_id, 2);
    frame(20);
    EXPECT_TRUE(game.props().isFenceBlinking(kFence));
    EXPECT_EQ(heard(), (Events{"play move", "play move", "stop back", "play obstable_stop"}));
    EXPECT_EQ(settle(), Events{"walked 1-" + std::to_string(chess_id)});
  }
}

TEST_F(FenceTest, AnEndedBlinkElsewhereDoesNotEndALaterStop) {
  drawer.showProps(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, {3, 1, 1});
  game.startStopAni({3, 1, 1}, 3, 1);
  settle();
  walkIntoFence(1, 2);
  frame(20);
  EXPECT_TRUE(drawer.isAnimating());
}

TEST_F(FenceTest, TheWalkEndsWhenTheFenceGoesDuringItsBlink) {
  walkIntoFence(1, 2);
  heard();
  // The walk is waiting for the blink of a fence that is now gone, so removing the fence has to
  // end the wait as well.
  drawer.clearProps(PROP_TYPE_SET_OBSTACLE, kFence);
  EXPECT_EQ(settle(), Events{"walked 1-1"});
}

TEST_F(FenceTest, TheWalkEndsWhenABlockadeStopsItShortOfTheFence) {
  place(2, 1, {1, 1, 4});
  // Two chessmen on {1, 1, 4}, the last cell before the fence, push the stop back to {1, 1, 3}.
  // The fence is then not on the next cell, and the walk must still end.
  place(2, 2, {1, 1, 4});
  walkIntoFence(1, 1);
  EXPECT_EQ(settle(), (Events{"play move", "stop back", "play obstable_stop", "walked 1-1"}));
}

TEST_F(FenceTest, TheWalkEndsWhenThereIsNoCellAhead) {
  // The chessman is still at home, so none of the 3 steps can be made. Unlike a walk of zero
  // steps, this one plays the stop sound.
  EXPECT_EQ(drawer.doMoveChess(match.player(1), 1, 3), 0);
  EXPECT_EQ(settle(), (Events{"stop back", "play obstable_stop", "walked 1-1"}));
}

TEST_F(DrawerTest, OnlyAStackThatGrowsSounds) {
  const struct {
    Pos pos;
    int total;
    bool allowed, sounds;
  } reports[] = {
      {{1, 1, 3}, 2, true, true},  {{1, 1, 3}, 2, true, false},    {{1, 1, 3}, 3, false, false},
      {{1, 1, 3}, 3, true, false}, {{1, 1, 3}, 2, true, false},    {{1, 1, 3}, 1, true, false},
      {{1, 1, 3}, 2, true, true},  {{1, kFinish}, 2, true, false}, {{2, 1, 3}, 2, true, true},
  };
  // The size of a stack is remembered even when its sound is not allowed: the silent report of 3
  // keeps the next report of 3 quiet. After shrinking to 1, growing to 2 sounds again. Stacks on
  // the finish stay silent.
  for (const auto& report : reports) {
    drawer.setChessOverlap(1, 1, report.total, 1, report.pos, report.allowed);
    EXPECT_EQ(heard(), report.sounds ? Events{"play double"} : Events{}) << &report - reports;
  }
}

TEST_F(DrawerTest, RingsGoToTheChessmenThatMayMove) {
  place(3, 1, {3, 1, 4});
  place(3, 2, {3, 2, 4});
  EXPECT_EQ(drawer.noticeSelectChess(match.player(3), 3), (std::vector{1, 2}));
  drawer.noticeClearSelectChess(match.player(3));
  // Chessman 2 needs exactly 3 to finish, so the 6 rules it out, while chessmen 3 and 4 may now
  // leave home.
  EXPECT_EQ(drawer.noticeSelectChess(match.player(3), 6), (std::vector{1, 3, 4}));
  EXPECT_EQ(game.findChess(3, 1)->stage(), CM_SELECT);
  EXPECT_EQ(game.findChess(3, 2)->stage(), CM_IDLE);
}

TEST_F(DrawerTest, AFenceIsPlacedOnAHighlightedCellAndConfirmed) {
  place(1, 1, {1, 3, 4});
  drawer.highlightPath();
  // Twelve cells on each of the four boards can be highlighted; the one under the chessman is not
  // free, which leaves 47.
  EXPECT_EQ(game.board().highlightCount(), 4 * 12 - 1);
  EXPECT_EQ(press({48, 192}), Events{"cell 2 1 4"});

  drawer.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, {2, 1, 4}, false);
  EXPECT_EQ(heard(), Events{"play set_obstable"});
  EXPECT_EQ(game.props().shownOn({2, 1, 4})->subtype, PROP_SUB_EDIT);
  EXPECT_EQ(press({-288, 0}), Events{"cell 1 2 2"}) << "a press elsewhere leaves the box";
  // The two buttons lie on opposite sides of the cell's centre at (48, 192): cancel 33 left and 51
  // below, confirm 33 right and 51 above. Pressing the same point again reaches a cell, which
  // shows that the box has closed.
  EXPECT_EQ(press({15, 141}), (Events{"answer 2 1 4: 0", "play obstable_cancel"}));
  EXPECT_EQ(press({15, 141}), Events{"cell 2 2 5"});

  drawer.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, {2, 1, 4}, true);
  EXPECT_EQ(press({81, 243}), (Events{"play set_obstable", "answer 2 1 4: 1", "play obstable_determine"}));
}

TEST_F(DrawerTest, ColoursGoClockwiseAndRankingsPickTheMark) {
  drawer.setBaseColor(COLOR_GREEN);
  EXPECT_EQ(game.board().GetBaseColor({1, 1}), COLOR_YELLOW);
  EXPECT_EQ(game.board().GetBaseColor({2, 2}), COLOR_RED);

  drawer.setBaseState(1, 2);
  drawer.setBaseState(2, 4);
  drawer.setBaseState(3, 5);
  drawer.setBaseState(4, -1);
  EXPECT_EQ(game.marks().rankOf(1), 2);
  EXPECT_TRUE(game.marks().hasLeft(2));
  EXPECT_FALSE(game.chessPosition(2, 1));
  EXPECT_TRUE(game.chessPosition(3, 1));
  EXPECT_FALSE(game.marks().rankOf(4));

  // A state of 0 clears the marks of the other seats too, not just that of seat 3.
  drawer.setBaseState(3, 0);
  EXPECT_FALSE(game.marks().rankOf(1));
  EXPECT_FALSE(game.marks().hasLeft(2));
}

}  // namespace
}  // namespace kelsa::ludo
