#include <set>

#include "ludo/match/controller.h"
#include "ludo/match/prop_placement.h"
#include "ludo/rules/road.h"
#include "tests/ludo/match/local_host.h"
#include "tests/ludo/match/match_test.h"

namespace kelsa::ludo {
namespace {

using testing::HasSubstr;

constexpr char kInTurn[] = R"("status":3)";
constexpr Pos kDone{3, kFinish};

class LocalMatch : public MatchTest {
 protected:
  std::string save() {
    send({operation(105)});
    return heard().back().substr(std::string_view("code 6: ").size());
  }

  void beginFence() { play({operation(7, R"("playerId":3,"type":3)")}); }
};

TEST_F(LocalMatch, OnlyTheSeatInTurnRollsAndAThirdSixPassesTheTurn) {
  data("updateGameType:2:3");
  EXPECT_THAT(play({dice(3, 2)}), IsEmpty());
  EXPECT_THAT(play({operation(105)}), IsEmpty()) << "there is no match to save";
  EXPECT_THAT(play({snapshot({seat(2), seat(3, {}, kInTurn)})}), ElementsAre("roll 3", "roll 2"));
  EXPECT_THAT(play({dice(3, 6), dice(2, 0), dice(2, 7), operation(2, R"("playerId":2,"chessId":1)")}),
              IsEmpty());

  EXPECT_THAT(play({dice(2, 6)}), IsEmpty());
  EXPECT_EQ(ringed().size(), 4U);
  EXPECT_THAT(choose(3, 1), IsEmpty());
  EXPECT_THAT(choose(2, 4), ElementsAre("roll 2"));
  play({dice(2, 6)});
  EXPECT_THAT(choose(2, 4), ElementsAre("roll 2"));
  EXPECT_THAT(play({dice(2, 6)}), ElementsAre("roll 3"));
  EXPECT_EQ(position(2, 4), Pos(4, 3, 5));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AStackThatIsTheOnlyChoiceMovesByItself) {
  open("2:3", snapshot({seat(2), seat(3, {{3, kHome}, {3, 1, 4}, {3, 1, 4}}, kInTurn)}));
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("roll 2"));
  EXPECT_EQ(position(3, 2), Pos(3, 1, 5));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, ACaptureTakesOneChessmanOpensTheColumnAndEarnsARollOnceTheVictimIsHome) {
  open("2:5", snapshot({seat(1, {{3, 1, 5}}), seat(2, {{3, 1, 5}}), seat(3, {{3, 1, 3}}, kInTurn)}));
  EXPECT_TRUE(match().findPlayer(3)->hasBarrier());
  send({dice(3, 2)});
  while (position(1, 1) != Pos(1, kHome)) runFrames(1);
  runFrames(5);
  EXPECT_THAT(heard(), ElementsAre("3 hits 1"));
  EXPECT_THAT(settle(), ElementsAre("roll 3"));
  EXPECT_EQ(position(2, 1), Pos(3, 1, 5));
  EXPECT_FALSE(match().findPlayer(3)->hasBarrier());
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST(KnockDownSide, IsLeftOnBoardFourAndTheTwoRowsNextToIt) {
  for (const Pos left : {Pos(4, 1, 1), Pos(4, 2, 1), Pos(2, 1, 5), Pos(3, 3, 4)})
    EXPECT_FALSE(knockDownSide(left));
  for (const Pos right : {Pos(1, 1, 1), Pos(1, 3, 1), Pos(2, 3, 5), Pos(3, 1, 4)})
    EXPECT_TRUE(knockDownSide(right));
}

TEST_F(LocalMatch, AFinishEarnsARollAndAWinEndsTheMatchWhenNoPersonIsLeft) {
  const std::string computer = R"("playerType":0)";
  const std::vector<Pos> nearly{kDone, kDone, kDone, {3, 2, 3}};
  const struct {
    const char* mode;
    std::vector<std::string> seats;
    Events expected;
  } cases[] = {
      {"1:3", {seat(2), seat(3, {{3, 2, 3}}, kInTurn)}, {"roll 3"}},
      {"1:3",
       {seat(1, {}, computer), seat(2, {}, computer), seat(3, nearly, kInTurn)},
       {"3 wishes for 4", "code 1: 3", "code 2: "}},
      {"1:3",
       {seat(1), seat(2), seat(3, nearly, R"("status":3,"playerType":0)")},
       {"3 wishes for 4", "code 1: 3", "roll 1"}},
      {"2:5", {seat(1), seat(2), seat(3, {{3, 2, 3}}, kInTurn)}, {"code 1: 3", "code 2: "}},
  };
  for (const auto& [mode, seats, expected] : cases) {
    open(mode, snapshot(seats));
    EXPECT_EQ(play({dice(3, 4)}), expected);
    EXPECT_EQ(game.marks().rankOf(3), expected.size() > 1 ? std::optional(1) : std::nullopt);
  }
}

TEST_F(LocalMatch, MagicMatchesStartWithTwoPropsOnEachBoard) {
  std::set<Pos> seen;
  for (int round = 0; round < 20; ++round) {
    clock.advance(1);
    data("updateGameType:1:2");
    for (int board = 1; board <= kSeatCount; ++board)
      EXPECT_EQ(match().props_Infos.getPropNumByBoardId(board), 2);
    for (const Prop& prop : match().props_Infos.props_Infos) {
      EXPECT_TRUE(Road::takesFence(prop.pos.cell()));
      seen.insert(prop.pos);
    }
    EXPECT_THAT(screenFaults(), IsEmpty());
  }
  EXPECT_GT(seen.size(), 30U);
  data("updateGameType:1");
  EXPECT_THAT(match().props_Infos.props_Infos, IsEmpty());
}

TEST_F(LocalMatch, APropIsReplacedUnlessEveryBoardIsFull) {
  for (const int others_per_board : {0, 3}) {
    std::string props = R"({"board":3,"x":1,"y":4,"type":1,"owner":0})";
    for (int i = 0; i < 4 * others_per_board; ++i) {
      props += fmt::format(R"(,{{"board":{},"x":3,"y":{},"type":2,"owner":0}})", i % 4 + 1, i / 4 + 1);
    }
    open("1:4", snapshot({seat(2), seat(3, {{3, 1, 3}}, kInTurn)}, R"("props":[)" + props + "]"));
    EXPECT_THAT(play({dice(3, 1)}), ElementsAre("3 gets prop 1", "roll 3"));
    EXPECT_EQ(match().props_Infos.props_Infos.size(), others_per_board == 0 ? 1U : 12U);
    EXPECT_EQ(log.contains("no board has room"), others_per_board != 0);
    EXPECT_THAT(screenFaults(), IsEmpty());
  }
}

TEST_F(LocalMatch, AFenceIsChosenConfirmedStopsWalksAndExpiresAtItsOwnersNextTurn) {
  const Pos cell{2, 1, 6};
  open("2:3", snapshot({seat(2, {{2, 1, 3}}), seat(3, {{3, 2, 6}}, kInTurn)}));
  beginFence();
  EXPECT_EQ(game.board().highlightCount(), 47);
  for (const Pos refused : {Pos(1, kStart), Pos(1, 2, 3), Pos(2, 1, 3)}) tapCell(refused);
  tapCell(cell);
  EXPECT_THAT(heard(), ElementsAre("3 picks a cell"));
  EXPECT_EQ(game.board().highlightCount(), 0);
  ASSERT_TRUE(answerBox(cell, false));
  EXPECT_EQ(game.board().highlightCount(), 47);

  tapCell(cell);
  send({operation(103)});
  EXPECT_FALSE(answerBox(cell, true));
  tapCell(cell);
  EXPECT_THAT(heard(), ElementsAre("3 picks a cell"));
  EXPECT_THAT(screenFaults(), IsEmpty());

  beginFence();
  tapCell(cell);
  ASSERT_TRUE(answerBox(cell, true));
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("3 picks a cell", "fence 3 on 2 1 6", "roll 3"));
  EXPECT_THAT(play({dice(3, 1)}), ElementsAre("roll 2"));
  EXPECT_TRUE(match().hasFence(cell));
  EXPECT_THAT(play({dice(2, 5)}), ElementsAre("roll 3"));
  EXPECT_EQ(position(2, 1), Pos(2, 1, 5));
  EXPECT_FALSE(match().hasFence(cell));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AFenceConfirmedAfterTheTurnPassedIsTheChoosers) {
  const Pos cell{2, 1, 6};
  open("2:3", snapshot({seat(2), seat(3, {}, kInTurn)}));
  beginFence();
  tapCell(cell);
  EXPECT_THAT(play({dice(3, 2)}), ElementsAre("3 picks a cell", "roll 2"));
  ASSERT_TRUE(answerBox(cell, true));
  EXPECT_THAT(settle(), ElementsAre("fence 3 on 2 1 6"));
  EXPECT_THAT(play({dice(2, 2)}), ElementsAre("roll 3"));
  EXPECT_FALSE(match().hasFence(cell)) << "gone when its owner's turn begins";
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, EvenARefusedRollEndsThePickingButLeavesTheHighlights) {
  open("2:3", snapshot({seat(2), seat(3, {}, kInTurn)}));
  beginFence();
  play({dice(3, 7)});
  tapCell({2, 1, 6});
  EXPECT_THAT(heard(), IsEmpty());
  EXPECT_EQ(game.board().highlightCount(), 48);
}

TEST_F(LocalMatch, ARestoredFenceStandsEvenIfItsSeatIsEmpty) {
  open("2:4", snapshot({seat(2), seat(3, {{3, 1, 3}}, kInTurn)},
                       R"("props":[{"board":3,"x":1,"y":6,"type":3,"owner":1}])"));
  play({dice(3, 5)});
  EXPECT_EQ(position(3, 1), Pos(3, 1, 5));
  EXPECT_THAT(save(), HasSubstr(R"("owner":1)"));
}

TEST_F(LocalMatch, NoFenceOutlastsItsOwnersLastTurn) {
  const char* const fences = R"("props":[{"board":1,"x":1,"y":5,"type":3,"owner":3},
      {"board":2,"x":1,"y":5,"type":3,"owner":4},{"board":4,"x":1,"y":5,"type":3,"owner":2}])";
  open("2:4", snapshot({seat(1), seat(2), seat(3, {kDone, kDone, kDone, {3, 2, 6}}, kInTurn),
                        seat(4, std::vector(4, Pos(4, kFinish)), R"("ranking":1)")},
                       fences));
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
      if (earlier == 2 && judged) continue;
      open("2:3", snapshot({seat(2), seat(3, {}, fmt::format(R"("status":3,"sixNumber":{})", earlier))}));
      send({dice(3, 6)});
      runFrames(judged ? 3 : 1);
      const std::string saved = save();
      EXPECT_THAT(saved, HasSubstr(fmt::format(R"("sixNumber":{},"status":3)", earlier)));

      data("updateGameType:2:4");
      data(saved);
      EXPECT_EQ(settle(), earlier == 2 ? Events{"roll 2"} : Events{});
      EXPECT_EQ(ringed().size(), earlier == 2 ? 0U : 4U);
      EXPECT_EQ(match().ruler.player_six_times.at(3), (earlier + 1) % 3);
    }
  }
}

TEST_F(LocalMatch, ASaveTakenDuringTheWinningWalkResumesWithTheWin) {
  const std::pair<const char*, Events> cases[] = {
      {R"("playerType":0)", {"code 1: 3", "code 2: "}},
      {R"("playerType":1)", {"code 1: 3", "roll 1"}},
  };
  for (const auto& [others, expected] : cases) {
    open("1:3", snapshot({seat(1, {}, others), seat(2, {}, others),
                          seat(3, {kDone, kDone, kDone, {3, 2, 3}}, kInTurn)}));
    send({dice(3, 4)});
    while (position(3, 4) != kDone) runFrames(1);
    const std::string saved = save();
    data("updateGameType:1:4");
    data(saved);
    EXPECT_EQ(settle(), expected);
    EXPECT_EQ(game.marks().rankOf(3), 1);
  }
}

TEST_F(LocalMatch, ASecondSnapshotReplacesTheFirstEvenInTheMiddleOfACapture) {
  const std::string second = snapshot({seat(2), seat(3, {kDone, kDone, kDone, {3, 2, 6}}, kInTurn)});
  for (int delay = 1; delay < 40; delay += 3) {
    open("2:2", snapshot({seat(1, {{3, 1, 2}, {3, 3, 3}}, R"("ranking":1)"), seat(2, {{3, 1, 4}}),
                          seat(3, {{3, 1, 2}}, kInTurn)},
                         R"("props":[{"board":1,"x":2,"y":3,"type":3,"owner":2}])"));
    send({dice(3, 2)});
    runFrames(delay, 0.1);
    heard();
    EXPECT_THAT(play({second}), ElementsAre("roll 3"));
    EXPECT_FALSE(game.isAnimating());
    EXPECT_EQ(game.findChess(1, 1), nullptr);
    EXPECT_EQ(game.marks().rankOf(1), std::nullopt);
    EXPECT_FALSE(match().hasFence({1, 2, 3}));
    data(save());
    EXPECT_EQ(match().props_Infos.props_Infos.size(), kStartProps.size());
    EXPECT_THAT(screenFaults(), IsEmpty());
    EXPECT_THAT(play({dice(3, 1)}), testing::Contains("code 2: "));
    EXPECT_EQ(game.marks().rankOf(3), 1);
  }
}

TEST_F(LocalMatch, OfManyNamesInOneMessageOnlyThoseThatTheSeatsEndWithAreDrawn) {
  open("2:3", snapshot({seat(2), seat(3, {}, kInTurn)}));
  std::vector<std::string> names;
  names.reserve(2000);
  for (int i = 0; i < 2000; ++i)
    names.push_back(operation(106, fmt::format(R"("playerId":{},"name":"N{}")", 2 + i % 2, i)));
  send(names);
  ASSERT_EQ(host.tasks.size(), 2U);
  EXPECT_THAT(host.tasks[0].text, HasSubstr(R"("str":"N1998")"));
  EXPECT_THAT(host.tasks[1].text, HasSubstr(R"("str":"N1999")"));
}

TEST_F(LocalMatch, ChessmenThatASnapshotLeavesOutStartAtHomeAndCanPlay) {
  open("1:3", snapshot({R"({"playerId":2,"playerType":0,"status":3})", seat(3)}));
  EXPECT_THAT(play({dice(2, 6)}), ElementsAre("roll 2"));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(LocalMatch, AMatchAmongComputersIsPlayedOut) {
  const std::string computer = R"("playerType":0)";
  test::LocalHost local(*this);
  data("updateGameType:1:3");
  send({snapshot(
      {seat(1, {}, computer), seat(2, {}, computer), seat(3, {}, R"("status":3,"playerType":0)")})});
  ASSERT_TRUE(local.playToEnd(0.5));
  EXPECT_EQ(local.winners.size(), 2U);
}

class WholeLocalMatch : public LocalMatch, public testing::WithParamInterface<std::tuple<gametype, int>> {};

TEST_P(WholeLocalMatch, EndsWithItsWinnersAndTheScreenTrueAtEveryRoll) {
  const auto [type, seats] = GetParam();
  const bool all_people = seats != 3;
  test::LocalHost local(*this);
  local.on_asked = [&] { EXPECT_THAT(screenFaults(), IsEmpty()); };
  local.start(type, seats, all_people);
  ASSERT_TRUE(local.playToEnd(0.5));
  ASSERT_FALSE(local.winners.empty());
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
      if (local.frames < due || !host.messages.empty() ||
          !(resumed_in.contains(BaseGamer::state_wait_click_chess) ? rolling || choosing : choosing))
        continue;
      due = local.frames + 400;
      resumed_in.insert(state);
      const std::string saved = save();
      data(type == GAME_QUICK ? "updateGameType:1:5" : "updateGameType:1:4");
      data(saved);
      EXPECT_EQ(save(), saved);
      EXPECT_THAT(screenFaults(), IsEmpty());
    }
    EXPECT_EQ(resumed_in.size(), 2U);
  }
}

}  // namespace
}  // namespace kelsa::ludo
