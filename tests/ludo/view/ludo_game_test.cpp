/*
 * Checks the presentation by exact numbers: positions, touch areas, scales, reported events and
 * log entries. Board space has its origin in the middle of the screen with y pointing up, and each
 * seat's arm is a quarter turn of its neighbour's. The stacking and chessman tests work on those
 * parts alone; the facade tests set up chessmen and props, press points and compare the events
 * heard since the last call. Tests that provoke errors on purpose empty the log before they end.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "ludo/view/animation_chessman.h"
#include "ludo/view/board.h"
#include "ludo/view/chess_overlap.h"
#include "ludo/view/prop_markers.h"
#include "tests/ludo/view/view_test.h"

namespace kelsa::ludo {
namespace {

using BoardTest = ViewTest;
using FacadeTest = ViewTest;

// Cells are 48 wide, and seat 1's column c lies at x = -384 + 48c, so column 2 gives -288. Its
// rows 1 to 3 lie at y 48, 0 and -48. Clockwise the arms belong to seats 1, 2, 4 and 3.
TEST_F(BoardTest, CellsSpotsAndFinishesLieOnTheTurnedLayout) {
  const struct {
    Pos pos;
    int chess_id;
    Vec2 point;
  } cases[] = {
      {{1, 2, 2}, 0, {-288, 0}},           {{2, 3, 6}, 0, {-48, 96}},
      {{3, 1, 2}, 0, {-48, -288}},         {{4, 1, 1}, 0, {336, -48}},
      {{4, kHome}, 1, {278.3F, -286.3F}},  {{2, kHome}, 1, {279.9F, 284.7F}},
      {{3, kHome}, 2, {-279.9F, -200.7F}}, {{1, kHome}, 0, {-194.3F, 202.3F}},
      {{3, kFinish}, 0, {0, -39.2F}},
  };
  for (const auto& [pos, chess_id, point] : cases) {
    EXPECT_THAT(game.cellPosition(pos, chess_id), IsAt(point.x, point.y));
  }
  EXPECT_EQ(game.board().GetClickedCell({336, -25}), Pos(4, 1, 1));
  // Row 1 of seat 4 is centred on y -48 and ends 24 above that, at -24. A point exactly on the
  // edge shared with row 2 belongs to neither cell.
  EXPECT_FALSE(game.board().GetClickedCell({336, -24}));
  EXPECT_FALSE(game.board().GetClickedCell({0, 0}));
}

TEST_F(BoardTest, TheHostGetsPixelsFromTheTopLeft) {
  const ScreenPos finish = drawer.getScreenPos({2, kFinish});
  // Host pixels count down from the top: seat 2's finish is at (0, 39.2) on the board, so 375 + 0
  // and 850 - 39.2.
  EXPECT_EQ(std::pair(finish.x, finish.y), std::pair(375.0, 810.8));
  EXPECT_EQ(game.board().GetPointAtScreen(std::nullopt, Vec2(5, 5)).x, 0);
  EXPECT_EQ(nlohmann::json::parse(game.getNameArea()), R"({"height": 1700,
    "p1": {"startx": 29.7, "starty": 493.7, "endx": 247.7, "endy": 518.7},
    "p2": {"startx": 502.3, "starty": 493.7, "endx": 720.3, "endy": 518.7},
    "p3": {"startx": 29.7, "starty": 1181.3, "endx": 247.7, "endy": 1206.3},
    "p4": {"startx": 502.3, "starty": 1181.3, "endx": 720.3, "endy": 1206.3}})"_json);
}

// The buttons lie 51 below the cell, or 51 above it when flipped: cell (1, 1, 1) is at y 48, hence
// -3, and cell (4, 1, 1) at -48, hence 3. The first cell has x -336, yet the buttons meet at -303,
// because the box is pushed inwards. The meeting line itself belongs to neither button.
TEST_F(BoardTest, TheConfirmBoxStaysOnTheBoardAndHasOpenEdges) {
  using enum AlertButton;
  const struct {
    Pos pos;
    bool flip;
    Vec2 point;
    AlertButton button;
  } cases[] = {
      {{1, 1, 1}, false, {-304, -3}, Cancel},    {{1, 1, 1}, false, {-302, -3}, Sure},
      {{1, 1, 1}, false, {-303, -3}, Elsewhere}, {{1, 1, 1}, false, {-302, 24}, Elsewhere},
      {{4, 1, 1}, true, {244, 3}, Cancel},       {{4, 1, 1}, true, {363, 3}, Elsewhere},
  };
  for (const auto& [pos, flip, point, button] : cases) {
    game.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, convertIdToPos(pos.player_id), pos.cell(), flip);
    EXPECT_EQ(game.board().GetClickedAlert(point), (AlertClick{pos, button})) << point.x;
  }
  game.hidePropsConfirm();
  EXPECT_EQ(game.board().GetClickedAlert({244, 3}), (AlertClick{kNowhere, Hidden}));
}

TEST_F(BoardTest, BadColoursAndCellsAreLogged) {
  game.setBaseColor(1, static_cast<playercolor>(9), false);
  EXPECT_EQ(game.board().GetBaseColor({1, 1}), COLOR_BLUE);
  // Only the colour and this cell may be logged. The matcher demands exactly two entries in this
  // order, so the path and the unknown seat and chessman below must pass without an error.
  game.showProps(PROP_TYPE_ROLL, {1, 7, -3});
  game.highlightPath({1, 4, 1});
  game.initChessInfo({{9, {{1, {}}}}, {1, {{5, {}}}}});
  EXPECT_THAT(log.errors,
              testing::ElementsAre(testing::HasSubstr("colour 9"), testing::HasSubstr("(7, -3)")));
  log.errors.clear();
}

// The scale is 0.8 divided by the number in a row: two in a row for 2 or 4 chessmen, three for 3,
// 5 and 9, four for 10 and 13. Entries run from positive x to negative x, then on to the next row.
// The last of 13 is alone in its fourth row, so it gets the first place there, (15.3, -15.3). On a
// finish the layout also turns with the seat.
TEST(Stacks, ShrinkAndSpreadByTheirSize) {
  const struct {
    int total, index, seat;
    bool final;
    float scale;
    Vec2 entry;
  } cases[] = {
      {1, 1, 1, false, 1, {0, 0}},
      {2, 2, 1, false, 0.4F, {-10.2F, 0}},
      {3, 1, 1, false, 0.8F / 3, {13.6F, 0}},
      {4, 3, 1, false, 0.4F, {10.2F, -10.2F}},
      {5, 5, 1, false, 0.8F / 3, {0, -10.2F}},
      {9, 9, 1, false, 0.8F / 3, {-13.6F, -13.6F}},
      {10, 6, 1, false, 0.2F, {5.1F, 0}},
      {13, 13, 1, false, 0.2F, {15.3F, -15.3F}},
      {2, 2, 3, true, 0.56F, {-20.4F, -10.2F}},
      {3, 2, 1, true, 0.4F, {10.2F, 0}},
      {3, 3, 2, true, 0.4F, {-20.4F, 10.2F}},
      {3, 3, 4, true, 0.4F, {-10.2F, -20.4F}},
      {4, 2, 3, true, 0.4F, {-10.2F, 10.2F}},
  };
  for (const auto& [total, index, seat, final, scale, entry] : cases) {
    EXPECT_FLOAT_EQ(ChessOverlap::getScale(total, index, final), scale) << total;
    EXPECT_THAT(ChessOverlap::getDiffPosition(total, index, seat, final), IsAt(entry.x, entry.y)) << total;
  }
}

class ChessmanTest : public ViewTest {
 protected:
  ChessmanTest() { chess.SetPosition({0, 0}); }

  AnimationChessman chess{Stage(game.context, game.ludodefined), 1, 1, std::nullopt, ""};
};

// At 240 a second, each update of 0.1 covers 24. The second step lands exactly on 48 and still
// counts as moving; the third would pass it, so it is held at 48 and reports rest. Starting a move
// also puts the scale back to 1.
TEST_F(ChessmanTest, AMoveEndsWithTheStepThatPassesItsTarget) {
  chess.setScale(0.4F);
  chess.setSpeed(240);
  chess.MovePosition({48, 0});
  EXPECT_EQ(chess.scale(), 1);
  for (const auto& [idle, x] : {std::pair{false, 24}, {false, 48}, {true, 48}, {true, 48}}) {
    EXPECT_EQ(chess.Update(0.1), idle);
    EXPECT_EQ(chess.position(), Vec2(x, 0));
  }
  chess.MovePosition({48, 0});
  EXPECT_TRUE(chess.Update(0.1)) << "a move to where it stands comes to rest";
}

// Half a second of walking covers 64. The final check finds the chessman still there, so neither
// the knock-downs nor the cry let the old move continue.
TEST_F(ChessmanTest, AKnockDownStopsAMoveAndEndsInGoodTime) {
  chess.MovePosition({0, 500});
  chess.Update(0.5);
  for (const bool to_the_right : {false, true}) {
    chess.Hit(to_the_right);
    EXPECT_FALSE(chess.Update(0.5));
    EXPECT_TRUE(chess.Update(1));
  }
  chess.cry();
  EXPECT_FALSE(chess.Update(0.5));
  EXPECT_TRUE(chess.Update(1));
  EXPECT_EQ(chess.position(), Vec2(0, 64));
}

// The rectangle reaches further up than down: 42 above the position is inside, 23 below is not. At
// scale 0.4 the offset (24, 42) shrinks to (9.6, 16.8), so (9, 16) still hits and 11 to the side
// misses.
TEST_F(ChessmanTest, TheTouchRectangleFollowsPositionAndScale) {
  chess.SetPosition({100, 100});
  EXPECT_TRUE(chess.isSelected({124, 142}));
  EXPECT_FALSE(chess.isSelected({100, 77}));
  chess.setScale(0.4F);
  EXPECT_TRUE(chess.isSelected({109, 116}));
  EXPECT_FALSE(chess.isSelected({111, 100}));
}

TEST_F(ChessmanTest, ASkinCountsOnlyWithAllEightFilesInTheGamesFolders) {
  for (const char* color : {"green", "yellow", "red", "blue"}) {
    root.write(fmt::format("skin/chess/{0}/chess_{0}.atlas", color), "");
    // Asked before the colour's second file exists, so the set is incomplete in every round, the
    // last one included.
    EXPECT_FALSE(chess.useChessSkin("root:skin/"));
    root.write(fmt::format("skin/chess/{0}/chess_{0}.skel", color), "");
  }
  EXPECT_EQ(chess.useChessSkin("root:skin/").value()[COLOR_RED].skel, "root:skin/chess/red/chess_red.skel");
  // A snapshot is outside text, and must not make the game open files elsewhere on the disk.
  for (const std::string& elsewhere : {root.path().string() + "/skin/", std::string("root:../skin/")})
    EXPECT_FALSE(chess.useChessSkin(elsewhere)) << elsewhere;
  log.errors.clear();

  // The files exist but are empty, so the skin passes the check for presence and fails only when
  // it is loaded. The log was emptied above so that the atlas error must come from here.
  drawer.refreshChessPos({{1, {{1, {.chessSkin = "root:skin/"}}}}});
  drawer.showChessCry(1, 1);
  frame(30);
  EXPECT_TRUE(drawer.isAnimating()) << "the usual pawn stands in for a broken skin";
  EXPECT_THAT(log.errors, testing::Contains(testing::HasSubstr("chess_red.atlas")));
  log.errors.clear();
}

TEST_F(FacadeTest, APressGoesToTheChessmanInFrontElseAPropElseACell) {
  drawer.refreshChessPos(
      {{4, {{2, {1, 3, 3}}}}, {2, {{3, {1, 3, 3}}}}, {1, {{1, {1, 1, 4}}, {2, {1, 2, 4}}}}});
  EXPECT_TRUE(game.chessPosition(3, 1)) << "other seats keep their chessmen";
  drawer.showProps(PROP_TYPE_ROLL, std::nullopt, {1, 3, 3});
  drawer.showProps(PROP_TYPE_ROLL, std::nullopt, {1, 3, 5});
  EXPECT_EQ(press({-240, -48}), Events{"click 4-2"}) << "at one depth, the one made later";
  const struct {
    // Chessman 1-1 stands at y 48 and 1-2 at y 0. The point at 35 lies in both rectangles and goes
    // to the lower one, which is in front; 20 is too far below 1-1, and 45 too far above 1-2.
    Vec2 point;
    const char* chosen;
  } overlaps[] = {{{-192, 35}, "click 1-2"}, {{-192, 20}, "click 1-2"}, {{-192, 45}, "click 1-1"}};
  for (const auto& [point, chosen] : overlaps) EXPECT_EQ(press(point), Events{chosen}) << point.y;
  game.setChessShow(1, 2, false);
  EXPECT_EQ(press({-192, 35}), Events{"click 1-1"}) << "a hidden chessman is not drawn in front";
  log.is_debug = true;
  EXPECT_EQ(press({-144, -48}), Events{});
  EXPECT_TRUE(log.contains("onPropsClick 1 board:1 x:3 y:5"));

  using enum engine::TouchType;
  // One batch yields one event: the release is ignored, the centre is no cell, and the press at
  // 144 wins, so the one at 192 is dropped.
  screen.OnTouch({{touch(TT_RELEASE, {96, 0}), touch(TT_PRESS, {0, 0}), touch(TT_PRESS, {144, 0}),
                   touch(TT_PRESS, {192, 0})}});
  EXPECT_EQ(heard(), Events{"cell 4 2 5"});
  EXPECT_EQ(press({-305, -820}), Events{}) << "phones have no test dice";
}

// A stacking entry is subtracted from the cell's position. The first of two has the entry 10.2, so
// it stands at -288 - 10.2 = -298.2.
TEST_F(FacadeTest, StackedChessmenAreMirroredEntries) {
  game.setChessOverlap(1, 1, 2, 1, {1, 1}, {2, 2});
  game.setChessOverlapSelected(1, 2, 4, 4, {1, 1}, {2, 2});
  EXPECT_THAT(*game.chessPosition(1, 1), IsAt(-298.2F, 0));
  EXPECT_THAT(*game.chessPosition(1, 2), IsAt(-272.88F, 15.12F));
  EXPECT_FLOAT_EQ(game.findChess(1, 2)->scale(), 0.28F);
}

// An unconfirmed fence moves instead of being added: the same object leaves a and appears on b.
// shownOn finds what is visible on a cell, while findAt also finds a marker that another one has
// covered.
TEST_F(FacadeTest, MarkersAreReusedAndOnlyOneFenceIsUnconfirmed) {
  constexpr Pos a{1, 1, 3}, b{2, 1, 3};
  const PropMarkers& props = game.props();
  game.showPropsWithSubType(PROP_TYPE_SET_OBSTACLE, PROP_SUB_EDIT, a);
  const Props* unconfirmed = props.shownOn(a);
  game.showPropsWithSubType(PROP_TYPE_SET_OBSTACLE, PROP_SUB_EDIT, b);
  EXPECT_EQ(props.shownOn(a), nullptr);
  game.showProps(PROP_TYPE_ROLL, a);
  EXPECT_EQ(props.shownOn(b), unconfirmed) << "its old cell has no hold on it";

  game.showPropsWithSubType(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, b);
  EXPECT_EQ(props.shownOn(b)->subtype, PROP_SUB_FINAL);
  game.clearProps(PROP_TYPE_SET_OBSTACLE, b);
  EXPECT_EQ(props.findAt(game.cellPosition(b)), nullptr);

  game.showProps(PROP_TYPE_SET_DICE, a);
  game.hideProps(PROP_TYPE_SET_DICE, a);
  EXPECT_EQ(props.shownOn(a), nullptr);
  EXPECT_EQ(props.findAt(game.cellPosition(a))->type, PROP_TYPE_ROLL) << "covered, but still registered";
}

TEST_F(FacadeTest, NothingOfAnOldMatchReachesTheNext) {
  // Seat 4's chessman on this cell is the bait: if it survived the reset, the last press would
  // report a click on it instead of the cell.
  place(4, 1, {1, 1, 3});
  game.doMoveChess(1, 1, {1, 1}, kStart);
  game.hitChess(2, 1, {}, false);
  game.showChessCry(3, 1);
  game.startStopAni(kNowhere, 4, 1);
  game.reset();
  drawer.updateController(match);
  EXPECT_FALSE(game.isAnimating());
  EXPECT_EQ(settle(), Events{});
  EXPECT_FALSE(game.chessPosition(1, 1));
  drawer.refreshChessPos({{3, {{1, {3, -1, -1}}}}});
  EXPECT_EQ(press(game.cellPosition({1, 1, 3})), Events{"cell 1 1 3"}) << "a seat of no match";
}

TEST_F(FacadeTest, ADrawerThatIsGoneHearsNothing) {
  game.setTouchCallback(nullptr);
  // The temporary drawer dies at the end of this statement, so the cry and the press that follow
  // would call into a destroyed object if it stayed registered.
  std::make_unique<Drawer>(game, GAME_VS_ONLINE)->updateController(match);
  game.showChessCry(1, 1);
  EXPECT_EQ(settle(), Events{});
  EXPECT_EQ(press({144, 0}), Events{});
}

TEST_F(FacadeTest, AResizeLaysTheBoardOutAgainAtTheNewScale) {
  place(2, 1, {1, 2, 2});
  drawer.showProps(PROP_TYPE_ROLL, std::nullopt, {4, 1, 1});
  drawer.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, {3, 1, 3}, false);
  game.setChessSpeed(1, 1, 100);
  // Half of 750 by 1700, so positions, speeds, touch areas and host pixels must all halve: -288
  // becomes -144 and speed 100 becomes 50.
  resize({375, 850});
  EXPECT_THAT(game.cellPosition({1, 2, 2}), IsAt(-144, 0));
  EXPECT_THAT(*game.chessPosition(2, 1), IsAt(-144, 0));
  EXPECT_EQ(game.findChess(1, 1)->speed(), 50);
  const ScreenPos finish = drawer.getScreenPos({2, kFinish});
  EXPECT_EQ(std::pair(finish.x, finish.y), std::pair(187.5, 405.4));

  // Discards what the setup reported, since press returns everything since the last call.
  heard();
  log.is_debug = true;
  const std::pair<Vec2, Events> presses[] = {
      {{-144, 20}, {"click 2-1"}},
      {{168, -24}, {}},
      {{-24 - 15, -145.5F}, {"answer 3 1 3: 0", "play obstable_cancel"}},
      {{-24, -96}, {"cell 3 1 4"}},
  };
  for (const auto& [point, events] : presses) EXPECT_EQ(press(point), events) << point.x;
  EXPECT_TRUE(log.contains("onPropsClick 1 board:4 x:1 y:1"));
}

TEST(RenderController, WaitsForTheWindowAndOffersTestDiceOnTheDesktop) {
  test::ViewHarness table(Platform::Windows);
  table.frame();
  EXPECT_EQ(table.press({0, 100}), Events{});
  EXPECT_FALSE(table.game.isBuilt());
  table.open({750, 1700});
  EXPECT_EQ(table.press({-334, -791}), Events{"die 1"});
  EXPECT_EQ(table.press({45, -820}), Events{"die 6"});
  table.resize({1080, 1920});
  // The bottom edge moves from -850 to -960, and this point is 30 above it, as -820 was before.
  EXPECT_EQ(table.press({-470, -930}), Events{"die 1"}) << "along the new bottom edge";
}

}  // namespace
}  // namespace kelsa::ludo
