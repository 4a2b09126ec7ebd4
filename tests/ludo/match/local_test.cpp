/*
 * Tests matches in which the game itself decides turns, captures, props and fences, while the test
 * supplies snapshots and dice. A case typically opens a match, throws dice, compares the phrases
 * heard, and then checks the model's positions and the screen. Hearing drains the messages, so a
 * check covers only what came since the one before, and the order of the statements matters. Later
 * cases save a match and load it again, and the last ones let LocalHost play to the end.
 */
#include <set>

#include "ludo/match/controller.h"
#include "ludo/match/prop_placement.h"
#include "ludo/rules/road.h"
#include "tests/ludo/match/local_host.h"
#include "tests/ludo/match/match_test.h"

namespace kelsa::ludo {
namespace {

using testing::HasSubstr;

const std::string kInTurn = status(PLAYER_IN_TURN);
const std::string kComputer = role(GAME_ROLE_COMPUTER);
constexpr Pos kDone{3, kFinish};
const std::string kThreeWins = message(SUB_SEND_JSON_WIN, "3");
const std::string kGameOver = message(SUB_SEND_JSON_GAMEOVER);

class LocalMatch : public MatchTest {
 protected:
  std::string save() {
    send({operation(OP_SAVE_GAME)});
    // The save must be the last message heard. Its empty form is exactly the "code N: " prefix, so
    // cutting that length leaves the bare JSON. Anything heard earlier is dropped.
    return heard().back().substr(message(SUB_SEND_SAVE_GAME).size());
  }

  void beginFence() {
    // Settles as well, so the highlights are up on return, and whatever was heard is discarded.
    play({operation(OP_USE_TOOL, fmt::format(R"("playerId":3,"type":{})", code(PROP_TYPE_SET_OBSTACLE)))});
  }
};

TEST_F(LocalMatch, OnlyTheSeatInTurnRollsAndAThirdSixPassesTheTurn) {
  data(modeString(GAME_VS_LOCAL, GAME_CLASSIC_V2));
  // This throw is not lost. When the snapshot arrives, seat 3 is asked to roll, its 2 finds all
  // chessmen at home and the turn passes, which is why "roll 2" follows "roll 3" at once.
  EXPECT_THAT(play({dice(3, 2)}), IsEmpty());
  EXPECT_THAT(play({operation(OP_SAVE_GAME)}), IsEmpty()) << "there is no match to save";
  EXPECT_THAT(play({snapshot({seat(2), seat(3, {}, kInTurn)})}), ElementsAre("roll 3", "roll 2"));
  // Refused in turn: a seat that is not to roll, a die below 1, a die above 6, and a take-off
  // ordered by the host.
  EXPECT_THAT(
      play({dice(3, 6), dice(2, 0), dice(2, 7), operation(OP_TAKEOFF_CHESS, R"("playerId":2,"chessId":1)")}),
      IsEmpty());

  EXPECT_THAT(play({dice(2, 6)}), IsEmpty());
  EXPECT_EQ(ringed().size(), 4U);
  EXPECT_THAT(choose(3, 1), IsEmpty());
  EXPECT_THAT(choose(2, 4), ElementsAre("roll 2"));
  // The first six took chessman 4 out and this one walks it six cells, to 4 3 5. The third moves
  // nothing and hands over the turn.
  play({dice(2, 6)});
  EXPECT_THAT(choose(2, 4), ElementsAre("roll 2"));
  EXPECT_THAT(play({dice(2, 6)}), ElementsAre("roll 3"));
  EXPECT_EQ(position(2, 4), Pos(4, 3, 5));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AStackThatIsTheOnlyChoiceMovesByItself) {
  // Chessmen 2 and 3 share a cell and a 1 takes nobody out of home, so there is one cell to choose
  // from and no tap is needed.
  open(GAME_VS_LOCAL, GAME_CLASSIC_V2,
       snapshot({seat(2), seat(3, {{3, kHome}, {3, 1, 4}, {3, 1, 4}}, kInTurn)}));
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("roll 2"));
  EXPECT_EQ(position(3, 2), Pos(3, 1, 5));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, ACaptureTakesOneChessmanOpensTheColumnAndEarnsARollOnceTheVictimIsHome) {
  open(GAME_VS_LOCAL, GAME_QUICK,
       snapshot({seat(1, {{3, 1, 5}}), seat(2, {{3, 1, 5}}), seat(3, {{3, 1, 3}}, kInTurn)}));
  EXPECT_TRUE(match().findPlayer(3)->hasBarrier());
  send({dice(3, 2)});
  while (position(1, 1) != Pos(1, kHome)) runFrames(1);
  // The model already has the victim at home, but its way back is still being shown, so only the
  // hit has been heard. The extra roll is asked for once that ends.
  runFrames(5);
  EXPECT_THAT(heard(), ElementsAre("3 hits 1"));
  EXPECT_THAT(settle(), ElementsAre("roll 3"));
  // The other chessman on the cell, seat 2's, stays where it was.
  EXPECT_EQ(position(2, 1), Pos(3, 1, 5));
  EXPECT_FALSE(match().findPlayer(3)->hasBarrier());
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST(KnockDownSide, IsLeftOnBoardFourAndTheTwoRowsNextToIt) {
  // Boards 2 and 3 are split: row 1 of board 2 and row 3 of board 3 fall to the left, their
  // opposite rows to the right.
  for (const Pos left : {Pos(4, 1, 1), Pos(4, 2, 1), Pos(2, 1, 5), Pos(3, 3, 4)})
    EXPECT_FALSE(knockDownSide(left));
  for (const Pos right : {Pos(1, 1, 1), Pos(1, 3, 1), Pos(2, 3, 5), Pos(3, 1, 4)})
    EXPECT_TRUE(knockDownSide(right));
}

TEST_F(LocalMatch, AFinishEarnsARollAndAWinEndsTheMatchWhenNoPersonIsLeft) {
  // Column 3 of the middle row is four steps from the finish: columns 4, 5 and 6, then in.
  const std::vector<Pos> nearly{kDone, kDone, kDone, {3, 2, 3}};
  // In the first case one chessman finishes, which earns only a roll. In the second just computers
  // remain after the win, so the match is over; in the third two people remain and seat 1 goes on.
  // A quick match is won with a single chessman and ends there.
  const struct {
    std::pair<vstype, gametype> mode;
    std::vector<std::string> seats;
    Events expected;
  } cases[] = {
      {{GAME_VS_COMPUTER, GAME_CLASSIC_V2}, {seat(2), seat(3, {{3, 2, 3}}, kInTurn)}, {"roll 3"}},
      {{GAME_VS_COMPUTER, GAME_CLASSIC_V2},
       {seat(1, {}, kComputer), seat(2, {}, kComputer), seat(3, nearly, kInTurn)},
       {"3 wishes for 4", kThreeWins, kGameOver}},
      {{GAME_VS_COMPUTER, GAME_CLASSIC_V2},
       {seat(1), seat(2), seat(3, nearly, kInTurn + ',' + kComputer)},
       {"3 wishes for 4", kThreeWins, "roll 1"}},
      {{GAME_VS_LOCAL, GAME_QUICK},
       {seat(1), seat(2), seat(3, {{3, 2, 3}}, kInTurn)},
       {kThreeWins, kGameOver}},
  };
  for (const auto& [mode, seats, expected] : cases) {
    open(mode.first, mode.second, snapshot(seats));
    EXPECT_EQ(play({dice(3, 4)}), expected);
    // Only the case without a win expects a single event, so the length of the list tells whether
    // seat 3 has a rank.
    EXPECT_EQ(game.marks().rankOf(3), expected.size() > 1 ? std::optional(1) : std::nullopt);
  }
}

TEST_F(LocalMatch, MagicMatchesStartWithTwoPropsOnEachBoard) {
  std::set<Pos> seen;
  for (int round = 0; round < 20; ++round) {
    clock.advance(1);
    data(modeString(GAME_VS_COMPUTER, GAME_MAGIC));
    for (int board = 1; board <= kSeatCount; ++board)
      EXPECT_EQ(match().props_Infos.getPropNumByBoardId(board), 2);
    for (const Prop& prop : match().props_Infos.props_Infos) {
      EXPECT_TRUE(Road::takesFence(prop.pos.cell()));
      seen.insert(prop.pos);
    }
    EXPECT_THAT(screenFaults(), IsEmpty());
  }
  // Twenty rounds with eight props each draw 160 cells. The same layout every time would leave
  // only 8 different ones.
  EXPECT_GT(seen.size(), 30U);
  // The props of the last magic match must not survive this change of mode.
  data(fmt::format("updateGameType:{}", code(GAME_VS_COMPUTER)));  // Without a game type.
  EXPECT_THAT(match().props_Infos.props_Infos, IsEmpty());
}

TEST_F(LocalMatch, APropIsReplacedUnlessEveryBoardIsFull) {
  for (const int others_per_board : {0, 3}) {
    // The roll prop lies one step ahead of seat 3's chessman. With three others per board, i = 5
    // goes to board 2, row 3, column 2.
    std::vector<test::LocalProp> laid{{{3, 1, 4}, PROP_TYPE_ROLL}};
    for (int i = 0; i < 4 * others_per_board; ++i)
      laid.push_back({{i % 4 + 1, 3, i / 4 + 1}, PROP_TYPE_SET_DICE});
    open(GAME_VS_COMPUTER, GAME_LOCAL_SAVE, snapshot({seat(2), seat(3, {{3, 1, 3}}, kInTurn)}, props(laid)));
    EXPECT_THAT(play({dice(3, 1)}), ElementsAre("3 gets a roll prop", "roll 3"));
    // Alone, the picked prop is replaced, so one remains. Otherwise the 12 others fill every board
    // and none is added, which the log confirms.
    EXPECT_EQ(match().props_Infos.props_Infos.size(), others_per_board == 0 ? 1U : 12U);
    EXPECT_EQ(log.contains("no board has room"), others_per_board != 0);
    EXPECT_THAT(screenFaults(), IsEmpty());
  }
}

TEST_F(LocalMatch, AFenceIsChosenConfirmedStopsWalksAndExpiresAtItsOwnersNextTurn) {
  const Pos cell{2, 1, 6};
  open(GAME_VS_LOCAL, GAME_CLASSIC_V2, snapshot({seat(2, {{2, 1, 3}}), seat(3, {{3, 2, 6}}, kInTurn)}));
  beginFence();
  // With everybody at home 48 cells are offered. The chessman on 2 1 3 takes one away; the one on
  // 3 2 6 stands in the middle row, which is not offered.
  EXPECT_EQ(game.board().highlightCount(), 47);
  // A start cell, a middle row cell and an occupied cell. None of them adds a phrase to the one
  // expected below.
  for (const Pos refused : {Pos(1, kStart), Pos(1, 2, 3), Pos(2, 1, 3)}) tapCell(refused);
  tapCell(cell);
  EXPECT_THAT(heard(), ElementsAre("3 picks a cell"));
  EXPECT_EQ(game.board().highlightCount(), 0);
  ASSERT_TRUE(answerBox(cell, false));
  EXPECT_EQ(game.board().highlightCount(), 47);

  tapCell(cell);
  send({operation(OP_CANCEL_SET_TOOL)});
  EXPECT_FALSE(answerBox(cell, true));
  // The host's cancel closed the box and ended the picking, so this tap does nothing; the phrase
  // heard next comes from the tap before it.
  tapCell(cell);
  EXPECT_THAT(heard(), ElementsAre("3 picks a cell"));
  EXPECT_THAT(screenFaults(), IsEmpty());

  beginFence();
  tapCell(cell);
  ASSERT_TRUE(answerBox(cell, true));
  // The 1 brings the chessman from 3 2 6 to its finish, which earns the second roll. The next 1
  // finds nothing to move and passes the turn, with the fence still standing.
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("3 picks a cell", "fence 3 on 2 1 6", "roll 3"));
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("roll 2"));
  EXPECT_TRUE(match().hasFence(cell));
  // Five steps from 2 1 3 would cross the fence on 2 1 6, so the walk stops at 2 1 5. Then seat
  // 3's turn begins and its fence goes.
  EXPECT_THAT(play({dice(2, 5)}), ElementsAre("roll 3"));
  EXPECT_EQ(position(2, 1), Pos(2, 1, 5));
  EXPECT_FALSE(match().hasFence(cell));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AFenceConfirmedAfterTheTurnPassedIsTheChoosers) {
  const Pos cell{2, 1, 6};
  open(GAME_VS_LOCAL, GAME_CLASSIC_V2, snapshot({seat(2), seat(3, {}, kInTurn)}));
  beginFence();
  tapCell(cell);
  // The roll passes the turn while the box is still open, yet the fence confirmed afterwards is
  // seat 3's.
  EXPECT_THAT(play({dice(3, 2)}), ElementsAre("3 picks a cell", "roll 2"));
  ASSERT_TRUE(answerBox(cell, true));
  EXPECT_THAT(settle(), ElementsAre("fence 3 on 2 1 6"));
  EXPECT_THAT(play({dice(2, 2)}), ElementsAre("roll 3"));
  EXPECT_FALSE(match().hasFence(cell)) << "gone when its owner's turn begins";
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, EvenARefusedRollEndsThePickingButLeavesTheHighlights) {
  open(GAME_VS_LOCAL, GAME_CLASSIC_V2, snapshot({seat(2), seat(3, {}, kInTurn)}));
  beginFence();
  // A 7 is no valid throw, but it still ends the picking, so the tap is not heard although all 48
  // cells stay lit.
  play({dice(3, 7)});
  tapCell({2, 1, 6});
  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_EQ(game.board().highlightCount(), 48);
}

TEST_F(LocalMatch, ARestoredFenceStandsEvenIfItsSeatIsEmpty) {
  // The fence belongs to seat 1, which is not in the match. It still stops the walk of five from 3
  // 1 3 at 3 1 5, and the save keeps its owner.
  open(GAME_VS_LOCAL, GAME_LOCAL_SAVE,
       snapshot({seat(2), seat(3, {{3, 1, 3}}, kInTurn)}, props({{{3, 1, 6}, PROP_TYPE_SET_OBSTACLE, 1}})));
  play({dice(3, 5)});
  EXPECT_EQ(position(3, 1), Pos(3, 1, 5));
  EXPECT_THAT(save(), HasSubstr(R"("owner":1)"));
}

TEST_F(LocalMatch, NoFenceOutlastsItsOwnersLastTurn) {
  const std::string fences = props({{{1, 1, 5}, PROP_TYPE_SET_OBSTACLE, 3},
                                    {{2, 1, 5}, PROP_TYPE_SET_OBSTACLE, 4},
                                    {{4, 1, 5}, PROP_TYPE_SET_OBSTACLE, 2}});
  open(GAME_VS_LOCAL, GAME_LOCAL_SAVE,
       snapshot({seat(1), seat(2), seat(3, {kDone, kDone, kDone, {3, 2, 6}}, kInTurn),
                 seat(4, std::vector(4, Pos(4, kFinish)), R"("ranking":1)")},
                fences));
  // Seat 4 had already finished when the match was loaded, so its fence is gone from the start.
  // Seat 3's goes when its last chessman gets in, while seat 2 is still playing and keeps its own.
  EXPECT_FALSE(match().hasFence({2, 1, 5}));
  EXPECT_TRUE(match().hasFence({1, 1, 5}));
  play({dice(3, 1)});
  EXPECT_EQ(game.marks().rankOf(3), 2);
  EXPECT_FALSE(match().hasFence({1, 1, 5}));
  EXPECT_TRUE(match().hasFence({4, 1, 5}));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, ASavedSixIsCountedOnceWhetherOrNotItHadBeenJudged) {
  for (const int earlier : {0, 1, 2}) {
    for (const bool judged : {false, true}) {
      // A judged third six has already passed the turn, so there is no six of seat 3 left to
      // resume.
      if (earlier == 2 && judged) continue;
      open(GAME_VS_LOCAL, GAME_CLASSIC_V2,
           snapshot({seat(2), seat(3, {}, fmt::format(R"({},"sixNumber":{})", kInTurn, earlier))}));
      send({dice(3, 6)});
      runFrames(judged ? 3 : 1);
      const std::string saved = save();
      // The save holds the count without the six just thrown, judged or not. Loading it judges
      // that six again, which therefore counts once: 0 becomes 1, and 2 wraps to 0 with the turn
      // passed.
      EXPECT_THAT(saved, HasSubstr(fmt::format(R"("sixNumber":{},{})", earlier, kInTurn)));

      data(modeString(GAME_VS_LOCAL, GAME_LOCAL_SAVE));
      data(saved);
      EXPECT_EQ(settle(), earlier == 2 ? Events{"roll 2"} : Events{});
      EXPECT_EQ(ringed().size(), earlier == 2 ? 0U : 4U);
      EXPECT_EQ(match().ruler.player_six_times.at(3), (earlier + 1) % 3);
    }
  }
}

TEST_F(LocalMatch, ASaveTakenDuringTheWinningWalkResumesWithTheWin) {
  const std::pair<userrole, Events> cases[] = {
      {GAME_ROLE_COMPUTER, {kThreeWins, kGameOver}},
      {GAME_ROLE_LOCAL_PLAYER, {kThreeWins, "roll 1"}},
  };
  for (const auto& [others, expected] : cases) {
    open(GAME_VS_COMPUTER, GAME_CLASSIC_V2,
         snapshot({seat(1, {}, role(others)), seat(2, {}, role(others)),
                   seat(3, {kDone, kDone, kDone, {3, 2, 3}}, kInTurn)}));
    send({dice(3, 4)});
    while (position(3, 4) != kDone) runFrames(1);
    // The model has the last chessman at its finish, but the win must still be announced after
    // loading, followed by the end or by seat 1's roll.
    const std::string saved = save();
    data(modeString(GAME_VS_COMPUTER, GAME_LOCAL_SAVE));
    data(saved);
    EXPECT_EQ(settle(), expected);
    EXPECT_EQ(game.marks().rankOf(3), 1);
  }
}

TEST_F(LocalMatch, ASecondSnapshotReplacesTheFirstEvenInTheMiddleOfACapture) {
  const std::string second = snapshot({seat(2), seat(3, {kDone, kDone, kDone, {3, 2, 6}}, kInTurn)});
  // Interrupts the capture at 13 moments, from 0.1 to 3.7 seconds after the throw.
  for (int delay = 1; delay < 40; delay += 3) {
    open(GAME_VS_LOCAL, GAME_MAGIC,
         snapshot({seat(1, {{3, 1, 2}, {3, 3, 3}}, R"("ranking":1)"), seat(2, {{3, 1, 4}}),
                   seat(3, {{3, 1, 2}}, kInTurn)},
                  props({{{1, 2, 3}, PROP_TYPE_SET_OBSTACLE, 2}})));
    send({dice(3, 2)});
    runFrames(delay, 0.1);
    // Drops what the first match said, so that only the second is compared.
    heard();
    EXPECT_THAT(play({second}), ElementsAre("roll 3"));
    EXPECT_FALSE(game.isAnimating());
    // Seat 1 is not in the second snapshot, so its chessmen and rank must vanish, and so must the
    // old fence.
    EXPECT_EQ(game.findChess(1, 1), nullptr);
    EXPECT_EQ(game.marks().rankOf(1), std::nullopt);
    EXPECT_FALSE(match().hasFence({1, 2, 3}));
    // Loading a save into the same magic match must not lay the start props a second time.
    data(save());
    EXPECT_EQ(match().props_Infos.props_Infos.size(), kStartProps.size());
    EXPECT_THAT(screenFaults(), IsEmpty());
    EXPECT_THAT(play({dice(3, 1)}), testing::Contains(kGameOver));
    EXPECT_EQ(game.marks().rankOf(3), 1);
  }
}

TEST_F(LocalMatch, OfManyNamesInOneMessageOnlyThoseThatTheSeatsEndWithAreDrawn) {
  open(GAME_VS_LOCAL, GAME_CLASSIC_V2, snapshot({seat(2), seat(3, {}, kInTurn)}));
  std::vector<std::string> names;
  names.reserve(2000);
  // Even numbers go to seat 2 and odd ones to seat 3, so the last names are N1998 and N1999. Two
  // tasks instead of 2000 show that replaced names are never drawn.
  for (int i = 0; i < 2000; ++i)
    names.push_back(operation(OP_SHOW_NAME, fmt::format(R"("playerId":{},"name":"N{}")", 2 + i % 2, i)));
  send(names);
  ASSERT_EQ(host.tasks.size(), 2U);
  EXPECT_THAT(host.tasks[0].text, HasSubstr(R"("str":"N1998")"));
  EXPECT_THAT(host.tasks[1].text, HasSubstr(R"("str":"N1999")"));
}

TEST_F(LocalMatch, ChessmenThatASnapshotLeavesOutStartAtHomeAndCanPlay) {
  // The record of seat 2 is written by hand because `seat` always lists all chessmen. The computer
  // takes one out by itself, and its six earns the next roll.
  open(GAME_VS_COMPUTER, GAME_CLASSIC_V2,
       snapshot({fmt::format(R"({{"playerId":2,{},{}}})", kComputer, kInTurn), seat(3)}));
  EXPECT_THAT(play({dice(2, 6)}), ElementsAre("roll 2"));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AMatchAmongComputersIsPlayedOut) {
  test::LocalHost local(*this);
  data(modeString(GAME_VS_COMPUTER, GAME_CLASSIC_V2));
  send({snapshot({seat(1, {}, kComputer), seat(2, {}, kComputer), seat(3, {}, kInTurn + ',' + kComputer)})});
  ASSERT_TRUE(local.playToEnd(0.5));
  // Two of three seats win; the last one is not reported.
  EXPECT_EQ(local.winners.size(), 2U);
}

class WholeLocalMatch : public LocalMatch, public testing::WithParamInterface<std::tuple<gametype, int>> {};

TEST_P(WholeLocalMatch, EndsWithItsWinnersAndTheScreenTrueAtEveryRoll) {
  const auto [type, seats] = GetParam();
  // Three seats play against computers, two and four are all people.
  const bool all_people = seats != 3;
  test::LocalHost local(*this);
  local.on_asked = [&] { EXPECT_THAT(screenFaults(), IsEmpty()); };
  local.start(type, seats, all_people);
  ASSERT_TRUE(local.playToEnd(0.5));
  ASSERT_FALSE(local.winners.empty());
  // Against computers the match may end as soon as the person is done, so the number of winners is
  // fixed only among people: one in a quick match, otherwise everyone but the last.
  if (all_people) {
    EXPECT_EQ(std::ssize(local.winners), type == GAME_QUICK ? 1 : seats - 1);
  }
  for (int rank = 1; const int winner : local.winners) EXPECT_EQ(game.marks().rankOf(winner), rank++);
  EXPECT_EQ(local.fences_set > 0, type == GAME_MAGIC);
  EXPECT_EQ(local.reports, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryType, WholeLocalMatch,
                         testing::Combine(testing::Values(GAME_TYPE_LUDO_CLASSIC, GAME_MAGIC, GAME_CLASSIC_V2,
                                                          GAME_LOCAL_SAVE, GAME_QUICK),
                                          testing::Values(2, 3, 4)));

TEST_F(LocalMatch, AMatchThatIsSavedAndResumedAllAlongKeepsItsPositionAndEnds) {
  for (const gametype type : {GAME_MAGIC, GAME_QUICK}) {
    test::LocalHost local(*this);
    std::set<BaseGamer::State> resumed_in;
    local.start(type, 4, false);
    for (int due = 0; local.step(0.5);) {
      ASSERT_LT(local.frames, 50'000);
      const BaseGamer::State state = match().findGamer(match().current_gamer_id)->state();
      const bool choosing = state == BaseGamer::state_wait_click_chess;
      const bool rolling = state == BaseGamer::state_wait_dice && game.board().highlightCount() == 0;
      // Waits for a choice of chessman before it accepts a roll as well, so both states get their
      // turn. Unheard messages also delay the save, since `save` would drain them before LocalHost
      // sees them.
      if (local.frames < due || !host.messages.empty() ||
          !(resumed_in.contains(BaseGamer::state_wait_click_chess) ? rolling || choosing : choosing))
        continue;
      due = local.frames + 400;
      resumed_in.insert(state);
      const std::string saved = save();
      data(modeString(GAME_VS_COMPUTER, type == GAME_QUICK ? GAME_QUICK : GAME_LOCAL_SAVE));
      data(saved);
      // Saving straight after loading must give the same text, so nothing is lost or added on the
      // way.
      EXPECT_EQ(save(), saved);
      EXPECT_THAT(screenFaults(), IsEmpty());
    }
    EXPECT_EQ(resumed_in.size(), 2U);
  }
}

}  // namespace
}  // namespace kelsa::ludo
