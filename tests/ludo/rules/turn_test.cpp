/*
 * Checks how a turn is judged and passed on. Ruler counts sixes, validates rolls, finds captures
 * and decides when the match is over; the gamers hold or make the choice of a chessman; EnvSetup
 * seats the players and names the next one. Ruler keeps state between calls, so a roll is reported
 * before it is checked, and the round is closed before the next seat plays. The harness only
 * records the computer's click, so no move follows it.
 */
#include <gtest/gtest.h>

#include "ludo/rules/env_setup.h"
#include "tests/ludo/rules/rules_harness.h"

namespace kelsa::ludo {
namespace {

TEST(Ruler, SixesEarnRollsUntilTheThirdInARow) {
  RulesHarness match;
  const Player* player = &match.place(1, {{1, kStart}});
  Ruler& ruler = match.ruler;
  // The order matters: reportDiceNum updates the count of sixes that the later answers rest on.
  // canDiceAgain uses up the extra roll it grants, which is why the same question gets false the
  // second time.
  const auto roll = [&](int dice, int sixes, bool playable, bool again) {
    ruler.reportDiceNum(player, dice);
    EXPECT_EQ(ruler.player_six_times[1], sixes);
    EXPECT_EQ(ruler.checkDiceNum(player, dice), playable ? Ruler::err_valid : Ruler::err_has_to_move_next);
    EXPECT_EQ(ruler.canDiceAgain(player, dice), again);
    EXPECT_FALSE(ruler.canDiceAgain(player, dice));
  };
  roll(6, 1, true, true);
  roll(2, 0, true, false);
  roll(6, 1, true, true);
  roll(6, 2, true, true);
  roll(6, 3, false, false);
  // An extra roll still unused when the round ends is lost, and the next six counts as the first
  // again.
  ruler.addDice("chess finish");
  ruler.reportRoundFinish(player);
  EXPECT_FALSE(ruler.canDiceAgain(player, 6));
  roll(6, 1, true, true);
}

TEST(Ruler, ARollWithoutAMovePassesTheTurn) {
  RulesHarness match;
  const Player* at_home = &match.player(1);
  const Player* near_finish = &match.place(2, {{2, 2, 4}});
  EXPECT_EQ(match.ruler.checkDiceNum(at_home, 5), Ruler::err_has_to_move_next);
  EXPECT_EQ(match.ruler.checkDiceNum(at_home, 6), Ruler::err_valid);
  EXPECT_EQ(match.ruler.checkDiceNum(near_finish, 4), Ruler::err_has_to_move_next);
  // Chessman 1 is three cells from the finish, so 4 and 6 both overshoot. The 6 is still valid
  // because the other three are at home and may take off.
  EXPECT_EQ(match.ruler.checkDiceNum(near_finish, 6), Ruler::err_valid);
  EXPECT_EQ(match.ruler.checkDiceNum(nullptr, 6), Ruler::err_has_to_move_next);
}

TEST(Ruler, CapturesOtherSeatsInOrderButNotOnSafeCells) {
  RulesHarness match;
  const Pos open(3, 1, 4);
  const Pos safe(3, 3, 3);
  match.place(4, {open, safe});
  match.place(2, {safe, open});
  match.place(1, {open, open});
  // Seat 4 was placed first, yet the result is ordered by seat: chessman 2 of seat 2, then
  // chessman 1 of seat 4. The mover's own two are left out, though getOverlapChess counts them,
  // giving 4.
  const std::vector<Chess> captured = match.ruler.getShouldMoveBackChess(1, open, match.getPlayers());
  ASSERT_EQ(captured.size(), 2U);
  EXPECT_EQ(std::pair(captured[0].player_id, captured[0].chess_id), std::pair(2, 2));
  EXPECT_EQ(std::pair(captured[1].player_id, captured[1].chess_id), std::pair(4, 1));
  EXPECT_EQ(Ruler::getOverlapChess(open, match.getPlayers()).size(), 4U);
  EXPECT_TRUE(match.ruler.getShouldMoveBackChess(1, safe, match.getPlayers()).empty());
}

TEST(Ruler, TheMatchEndsWithOneSeatLeftOrAnImpossibleTable) {
  for (const int seats : {2, 3, 4}) {
    EXPECT_TRUE(Ruler::isGameOver(seats, 1));
    EXPECT_FALSE(Ruler::isGameOver(seats, 2));
  }
  // A table must have two to four seats; any other number here ends the match even while all seats
  // are still playing.
  for (const int seats : {0, 1, 5}) EXPECT_TRUE(Ruler::isGameOver(seats, seats));
}

TEST(AiGamer, ChoosesByItsOrderOfRules) {
  const Pos home(1, kHome);
  // Each row pits a rule against the next one down. In the capture row, chessman 1 could finish
  // with 4 cells, but chessman 3 goes from {2, 1, 1} to the enemy on {2, 1, 5} and wins. "Lowest
  // column" means the second coordinate of the cell left behind: {1, 2, 1} beats {1, 3, 4}. Ties
  // go to the lower id.
  const struct {
    const char* name;
    int roll;
    std::vector<Pos> own;
    int chosen;
    std::vector<Pos> enemy = {};
  } cases[] = {
      {"take-off before capture", 6, {{2, 3, 6}, home, home, {1, 1, 4}}, 2, {{2, 2, 1}}},
      {"capture before finish", 4, {{1, 2, 3}, home, {2, 1, 1}}, 3, {{2, 1, 5}}},
      {"finish before home column", 4, {{1, 3, 1}, {1, 2, 3}}, 2},
      {"home column from the lowest column", 5, {{1, 3, 4}, {1, 2, 1}}, 2},
      {"home column, tie", 5, {{1, 3, 1}, {1, 2, 1}}, 1},
      {"home column before safe cell", 2, {{1, 3, 5}, {1, 3, 1}, {1, 2, 2}}, 2},
      {"farthest onto a safe cell", 2, {{2, 3, 5}, {4, 3, 5}, {3, 1, 3}}, 2},
      {"safe cell before stack", 2, {{4, 1, 3}, {4, 1, 5}, {2, 3, 5}}, 3},
      {"stack before farthest", 2, {{4, 1, 3}, {2, 1, 3}, {2, 1, 5}}, 2},
      {"farthest, tie", 1, {{2, 1, 3}, {4, 1, 3}, {4, 1, 3}}, 2},
      {"not one that cannot move", 5, {{1, 2, 5}, {1, kFinish}, {2, 1, 3}}, 3},
      {"nothing to move", 5, {{1, 2, 5}}, 0},
  };
  for (const auto& c : cases) {
    RulesHarness match;
    match.place(1, c.own);
    match.place(2, c.enemy);
    EXPECT_EQ(match.choice(1, c.roll), c.chosen) << c.name;
    EXPECT_EQ(match.gamers[1]->state(), BaseGamer::state_wait_click_chess);
  }
}

TEST(BaseGamer, HoldsOneChoiceAtATimeAndTakesOff) {
  RulesHarness match;
  BaseGamer& gamer = match.addGamer(2);
  gamer.onDiceNumValid(6);
  EXPECT_EQ(match.clicked, 0);
  gamer.onMovedChessClicked(*gamer.player.findChess(1));
  EXPECT_EQ(gamer.getCurrentMovingChessId(), 1);
  // Selecting a chessman for take-off clears the one chosen for moving, so at most one of the two
  // ids is set here.
  gamer.onSelectChessClicked(*gamer.player.findChess(3));
  EXPECT_EQ(gamer.getCurrentMovingChessId(), 0);
  EXPECT_EQ(gamer.getCurrentSelectedChessId(), 3);
  gamer.selectedChess();
  EXPECT_EQ(gamer.state(), BaseGamer::state_wait_select_chess_animate);
  EXPECT_EQ(gamer.player.getBoardPos(3), Pos(2, kStart));
  EXPECT_EQ(gamer.player.findChess(3)->step, 1);
}

TEST(BaseGamer, ItsOwnDieShowsASixHalfOfTheTime) {
  struct {
    int between(int min, int max) { return min + draws++ % (max - min + 1); }
    int draws = 0;
  } each_in_turn;
  RulesHarness match;
  BaseGamer& gamer = *match.gamers[1];
  // The stub hands out the numbers of a range in turn. The values repeat after ten draws, five of
  // them sixes, and the eleventh draw starts again at 1.
  for (const int value : {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 1}) {
    gamer.startDice(each_in_turn);
    EXPECT_EQ(gamer.getDiceNum(), value);
  }
}

TEST(EnvSetup, TurnsGoClockwiseOverSeatsThatStillPlay) {
  const struct {
    std::vector<int> seats;
    std::vector<int> winners;
    int from;
    int next;
  } cases[] = {{{1, 2, 3, 4}, {}, 1, 2}, {{1, 2, 3, 4}, {}, 2, 4}, {{1, 2, 3, 4}, {}, 4, 3},
               {{1, 2, 3, 4}, {}, 3, 1}, {{1, 3}, {}, 1, 3},       {{1, 2, 3, 4}, {2}, 1, 4},
               {{1, 2}, {1}, 2, 2},      {{1, 2}, {1, 2}, 2, 3}};
  for (const auto& c : cases) {
    RulesHarness match(c.seats);
    // A winner keeps its seat but is skipped: with seat 2 finished, the turn goes from 1 straight
    // to 4. All four chessmen must finish, since this is not a quick match.
    for (const int seat : c.winners) match.place(seat, std::vector(4, Pos(seat, kFinish)));
    EXPECT_EQ(EnvSetup::moveToNext(&match, c.from), c.next) << "from " << c.from;
  }
  EXPECT_FALSE(EnvSetup::moveToNext(nullptr, 1));
}

TEST(EnvSetup, SeatsThreePeopleWithoutASnapshot) {
  RulesHarness match(std::vector<int>{});
  const auto [first_seat, chessmen] = EnvSetup::setupVs1Computer(match);
  EXPECT_EQ(first_seat, 2);
  EXPECT_EQ(match.getPlayers().size(), 3U);
  EXPECT_EQ(match.gamers[2]->player_type, GAME_ROLE_LOCAL_PLAYER);
  const ChessPlacement& last = chessmen.at(3).at(4);
  EXPECT_EQ(Pos(last.boardId, last.x, last.y), Pos(3, kHome));
}

}  // namespace
}  // namespace kelsa::ludo
