#include <random>

#include <gtest/gtest.h>

#include "ludo/rules/env_setup.h"
#include "ludo/rules/road.h"
#include "tests/ludo/rules/rules_harness.h"

namespace kelsa::ludo {
namespace {

/// The first lap from the start cell on, written out without the help of `Road`.
Walk firstLap(int seat) {
  constexpr int kClockwise[] = {1, 2, 4, 3};
  constexpr Cell kTrack[] = {{3, 6}, {3, 5}, {3, 4}, {3, 3}, {3, 2}, {3, 1}, {2, 1},
                             {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}};
  const auto start = (std::ranges::find(kClockwise, seat) - kClockwise) * 13 + 8;
  Walk lap;
  for (auto i = start; i < start + 51; ++i) lap.emplace_back(kClockwise[i / 13 % 4], kTrack[i % 13]);
  for (int y = 2; y <= 6; ++y) lap.emplace_back(seat, 2, y);
  return lap;
}

/// How often the rarer rules came into play, so that the checks on them are known to have run.
struct Tally {
  int captures = 0;
  int fence_stops = 0;
  int second_laps = 0;
};

/// Referees a match of computer seats and checks every move.
class RefereedMatch : public RulesHarness {
 public:
  RefereedMatch(const std::vector<int>& seats, bool quick, unsigned seed, Tally& tally)
      : RulesHarness(seats), quick_(quick), random_(seed), tally_(tally) {
    for (const int seat : seats) {
      player(seat).setHasBarrier(quick);
      if (quick) player(seat).setGameType(GAME_QUICK);
    }
  }

  void play() {
    int seat = gamers.begin()->first;
    for (int turns = 0; !isOver(); ++turns) {
      ASSERT_LT(turns, 5000) << "the match does not end";
      moveFence(seat);
      while (playRoll(player(seat))) {
      }
      if (testing::Test::HasFailure()) return;
      // A fence goes at its owner's next turn. A winner has none, and its fence would close the loop for
      // good.
      if (Ruler::isPlayerWin(&player(seat))) gamerProp.erase(seat);
      ruler.reportRoundFinish(&player(seat));
      seat = EnvSetup::moveToNext(this, seat).value_or(0);
    }
  }

 private:
  int draw(int highest) { return static_cast<int>(random_() % highest) + 1; }

  /// A quick match is played to its first win.
  bool isOver() {
    int playing = 0;
    for (const auto& [seat, gamer] : gamers) playing += Ruler::isPlayerWin(&gamer->player) ? 0 : 1;
    const int seats = static_cast<int>(gamers.size());
    return (quick_ && playing < seats) || Ruler::isGameOver(seats, playing);
  }

  void moveFence(int seat) {
    gamerProp[seat].clearProps();
    const Pos cell{draw(kSeatCount), draw(kRows), draw(kColumns)};
    if (draw(3) == 1 && Road::takesFence(cell.cell()) && isBlankPos(cell)) {
      gamerProp[seat].addProp(cell, PROP_TYPE_SET_OBSTACLE);
    }
  }

  /// True when the seat rolls again.
  bool playRoll(Player& mover) {
    const int dice = draw(kSix);
    ruler.reportDiceNum(&mover, dice);
    if (ruler.checkDiceNum(&mover, dice) != Ruler::err_valid) return false;
    const Chess* chess = mover.findChess(choice(mover.player_id, dice));
    EXPECT_NE(chess, nullptr) << "a valid roll left the computer no choice";
    if (chess == nullptr) return false;

    const Pos predicted = mover.getChessMovePos(chess->chess_id, dice);
    if (chess->isNotMoved()) {
      EXPECT_EQ(dice, kSix);
      mover.startToMoveChess(chess->chess_id);
    } else {
      walk(mover, *chess, dice);
    }
    EXPECT_EQ(chess->getBoardPos(), predicted);
    land(mover, *chess);
    return !Ruler::isPlayerWin(&mover) && ruler.canDiceAgain(&mover, dice);
  }

  void walk(Player& mover, const Chess& chess, int dice) {
    const Walk cells = mover.moveChess(chess.chess_id, dice);
    EXPECT_FALSE(cells.empty());
    for (const Pos cell : cells) {
      EXPECT_FALSE(hasFence(cell));
      if (cell.cell().isInHomeColumn()) {
        EXPECT_TRUE(cell.player_id == mover.player_id && !mover.hasBarrier());
      }
    }
    tally_.fence_stops += std::ssize(cells) < dice ? 1 : 0;
    tally_.second_laps += chess.step > 57 ? 1 : 0;
    if (chess.isFinished()) {
      EXPECT_EQ(chess.step % 52, 57 % 52);
      ruler.addDice("chess finish");
    }
  }

  void land(Player& mover, const Chess& chess) {
    const Pos cell = chess.getBoardPos();
    const std::vector<Chess> victims = ruler.getShouldMoveBackChess(mover.player_id, cell, getPlayers());
    if (victims.empty()) return;
    for (const Chess& victim : victims) {
      EXPECT_EQ(player(victim.player_id).getAllChessAt(cell).size(), 1U) << "landed on a blockade";
    }
    sendHome(victims.front());
    mover.setHasBarrier(false);
    ruler.addDice("other chess be destroy");
  }

  void sendHome(const Chess& victim) {
    // The loop has 52 cells, the last of which is not on the first lap.
    const int behind = (victim.step - 1) % 52;
    const Walk lap = firstLap(victim.player_id);
    Walk expected(lap.rend() - (behind == 51 ? 55 : behind), lap.rend());
    expected.emplace_back(victim.player_id, kHome);
    EXPECT_EQ(player(victim.player_id).moveChessBack(victim.chess_id), expected);
    ++tally_.captures;
  }

  bool quick_;
  std::mt19937 random_;
  Tally& tally_;
};

/// The matches are dealt into batches only so that they can run side by side.
class WholeMatches : public testing::TestWithParam<unsigned> {};

TEST_P(WholeMatches, KeepTheRulesAndEnd) {
  constexpr unsigned kBatch = 250;
  const std::vector<int> tables[] = {{2, 3}, {1, 2, 4}, {1, 4}, {1, 2, 3, 4}, {1, 3}};
  Tally tally;
  for (unsigned seed = GetParam() * kBatch; seed < (GetParam() + 1) * kBatch; ++seed) {
    RefereedMatch(tables[seed % std::size(tables)], seed % 2 == 0, seed, tally).play();
    ASSERT_FALSE(HasFailure()) << "seed " << seed;
  }
  EXPECT_GT(tally.captures, 100);
  EXPECT_GT(tally.fence_stops, 100);
  EXPECT_GT(tally.second_laps, 100);
}

INSTANTIATE_TEST_SUITE_P(Seeded, WholeMatches, testing::Range(0U, 8U));

}  // namespace
}  // namespace kelsa::ludo
