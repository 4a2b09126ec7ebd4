/*
 * Runs server-fed matches, online and audience, inside the harness and checks what they leave
 * behind: events sent, chessmen and props drawn, and the match's own state. Tests feed operations
 * as JSON text through play(), or through send() and runFrames() where the frame of arrival
 * matters, and add taps for the user. Loops over modes keep one fixture and start a new match by
 * sending the mode again, so what the host has recorded, such as its task list, can carry over
 * from one round to the next.
 */
#include <nlohmann/json.hpp>

#include "ludo/match/server_match.h"
#include "ludo/view/animation_chessman.h"
#include "tests/ludo/match/match_test.h"

namespace kelsa::ludo {
namespace {

const std::string kOverflow = message(kReportOverflow, kOverflowText);
const std::string kMismatch = message(kReportNeedRefresh, "need resresh ui");

std::string roll(int seat_id, std::string_view ext = "") {
  return operation(OP_NOTIFY_ROLLDICE, fmt::format(R"("playerId":{})", seat_id), ext);
}

std::string ofChess(op code, int seat_id, int chess_id, std::string_view ext = "") {
  return operation(code, fmt::format(R"("playerId":{},"chessId":{})", seat_id, chess_id), ext);
}

// `to` is the cell where the server expects the chessman to end, while `step` drives the walk; the
// two may disagree on purpose. From {2, 1, 3} three steps end on {2, 1, 6}, so the same cell with
// two steps provokes a mismatch.
std::string move(int seat_id, int chess_id, int step, Pos to) {
  return operation(
      OP_MOVE_CHESS,
      fmt::format(R"("playerId":{},"chessId":{},"step":{},"chessInfos":[{{"boardId":{},"x":{},"y":{}}}])",
                  seat_id, chess_id, step, to.player_id, to.x, to.y));
}

std::string prop(op code, int seat_id, proptype type, Pos cell) {
  return operation(code, fmt::format(R"("playerId":{},"type":{})", seat_id, test::code(type)),
                   fmt::format(R"("board":"{}","x":"{}","y":"{}")", cell.player_id, cell.x, cell.y));
}

std::string holding(int value, int sixes = 0) {
  return status(PLAYER_IN_TURN, fmt::format(R"("showdice":"1","dicenum":{},"sixnum":{})", value, sixes));
}

class ServerMatchTest : public MatchTest {
 protected:
  [[nodiscard]] bool isIdle() const { return dynamic_cast<const ServerMatch&>(match()).isIdle(); }
  [[nodiscard]] bool hasMarker(Pos cell) const { return game.props().shownOn(cell) != nullptr; }

  /// Seat 3 stands two cells behind seat 2.
  const std::string duel = snapshot({seat(2, {{3, 1, 5}, {2, 1, 3}}), seat(3, {{3, 1, 3}})});
};

using Online = ServerMatchTest;
using Audience = ServerMatchTest;

TEST_F(ServerMatchTest, ABacklogBeyondTheLimitIsDroppedAndReported) {
  for (const auto& [mode, limit] : {std::pair{GAME_VS_ONLINE, 10U}, {GAME_VS_AUDIENCE, 5U}}) {
    open(mode, GAME_CLASSIC_V2, duel);
    EXPECT_EQ(play(std::vector(limit, roll(2))), Events(limit, "roll 2"));
    // One operation too many loses the whole batch, not just the surplus: online, ten rolls give
    // ten echoes, but eleven give a single report and no echo.
    EXPECT_THAT(play(std::vector(limit + 1, roll(2))), ElementsAre(kOverflow));
  }
}

TEST_F(ServerMatchTest, TheSnapshotThatAnswersABacklogFindsItsNamesShown) {
  for (const auto& [mode, limit] : {std::pair{GAME_VS_ONLINE, 10U}, {GAME_VS_AUDIENCE, 5U}}) {
    data(modeString(mode, GAME_CLASSIC_V2));
    // The host's list outlives the match, so the names drawn in the previous round would otherwise
    // be counted again.
    host.tasks.clear();
    std::vector<std::string> burst{duel};
    for (int seat_id = 1; seat_id <= 4; ++seat_id) {
      for (const char* name : {"first", "last"}) {
        burst.push_back(operation(OP_SHOW_NAME, fmt::format(R"("playerId":{})", seat_id),
                                  fmt::format(R"("name":"{} of {}")", name, seat_id)));
      }
    }
    // Rolls at the end push the batch one past the limit. The snapshot and eight names make nine,
    // so online gets max(9, 10) + 1 = 11 operations and the audience max(9, 5) + 1 = 10.
    burst.resize(std::max<std::size_t>(burst.size(), limit) + 1, roll(2));
    EXPECT_THAT(play(burst), ElementsAre(kOverflow));
    play({duel});
    std::vector<std::string> drawn;
    for (const auto& task : host.tasks) drawn.push_back(nlohmann::json::parse(task.text).at("str"));
    // Names outlive the dropped batch, and the later of two names for a seat wins. Seats 1 and 4
    // are drawn too, although `duel` seats nobody there.
    EXPECT_THAT(drawn, ElementsAre("last of 1", "last of 2", "last of 3", "last of 4"));
    EXPECT_TRUE(isIdle());
    // The host answers, so that the next match asks for the names again instead of waiting on these tasks.
    for (const auto& task : host.tasks) context.g_callbackhandle->onAppTaskFinish(task.opid, false, "");
  }
}

TEST_F(Audience, ASnapshotWithFourNamesAndARollAFrameLaterFitTheQueue) {
  data(modeString(GAME_VS_AUDIENCE, GAME_CLASSIC_V2));
  std::vector<std::string> start{snapshot({seat(2, {}, status(PLAYER_IN_TURN)), seat(3)})};
  for (const int seat_id : {1, 2, 3, 4}) {
    start.push_back(operation(OP_SHOW_NAME, fmt::format(R"("playerId":{})", seat_id),
                              fmt::format(R"("name":"Player {}")", seat_id)));
  }
  // The snapshot and four names make five operations, which is exactly the audience limit. The
  // frame that follows must take in enough of them for the roll to fit, since six at once would be
  // dropped.
  send(start);
  runFrames(1);
  EXPECT_THAT(play({roll(2)}), ElementsAre("roll 2"));
  EXPECT_EQ(host.tasks.size(), 4U);
}

TEST_F(ServerMatchTest, WhatDoesNotFitIsReportedAndChangesNothing) {
  for (const vstype mode : {GAME_VS_ONLINE, GAME_VS_AUDIENCE}) {
    open(mode, GAME_CLASSIC_V2, duel);
    // Two steps from {2, 1, 3} end on {2, 1, 5}, not on the expected {2, 1, 6}; the match reports
    // this and leaves the chessman where it was, as the positions below confirm.
    EXPECT_THAT(play({move(2, 2, 2, {2, 1, 6})}), ElementsAre(kMismatch));
    EXPECT_THAT(play({move(2, 2, -1, {2, 1, 4})}), ElementsAre(kMismatch, kMismatch));
    EXPECT_THAT(play({ofChess(OP_TAKEOFF_CHESS, 2, 2)}),
                ElementsAre(message(kReportAlreadyTakenOff, "the chess had take off")));
    EXPECT_THAT(play({move(2, 3, 6, {2, kStart}), move(1, 1, 1, {1, 1, 3}), ofChess(OP_TAKEOFF_CHESS, 4, 1),
                      ofChess(OP_BACKTO_ORIGINAL, 2, 3)}),
                IsEmpty());
    EXPECT_EQ(position(2, 2), Pos(2, 1, 3));
    EXPECT_EQ(position(2, 3), Pos(2, kHome));
    // Online, this confirms the user's own move.
    EXPECT_EQ(play({move(3, 1, 1, {3, 1, 3})}), mode == GAME_VS_ONLINE ? Events{} : Events{kMismatch});
    EXPECT_TRUE(isIdle());
  }
}

TEST_F(ServerMatchTest, SeatsJoinLeaveAndWin) {
  for (const vstype mode : {GAME_VS_ONLINE, GAME_VS_AUDIENCE}) {
    const Pos done{2, kFinish};
    open(mode, GAME_CLASSIC_V2, snapshot({seat(2, {done, done, done, {2, 2, 6}}), seat(3, {{3, 1, 3}})}));
    play({snapshot({seat(1), seat(4, {}, status(PLAYER_WIN_LEAVE, R"("rank":"1")"))}),
          operation(OP_EXIT_GAME, R"("playerId":3)")});
    EXPECT_TRUE(game.chessPosition(1, 1));
    // Neither the take-off nor the new snapshot brings seat 3 back once it has left. Seat 2 has
    // three chessmen finished and the fourth on {2, 2, 6}, so a single step wins.
    play({ofChess(OP_TAKEOFF_CHESS, 3, 2), snapshot({seat(3, {{3, 1, 4}})}), move(2, 4, 1, done)});
    EXPECT_TRUE(game.marks().hasLeft(3));
    EXPECT_TRUE(match().findPlayer(3)->ifAllChessNotMoved());
    EXPECT_EQ(game.marks().rankOf(4), 1);
    EXPECT_EQ(game.marks().rankOf(2), 2);
    EXPECT_TRUE(isIdle());
  }
}

TEST_F(ServerMatchTest, PropsAreRedrawnOnlyWhenTheSnapshotHasOneThatTheModelLacks) {
  const std::string item =
      fmt::format(R"({{"board":1,"x":1,"y":4,"type":{},"set":0}})", code(PROP_TYPE_SET_DICE));
  const auto fence = [](int y) {
    return fmt::format(R"({{"board":4,"x":3,"y":{},"type":{},"set":1,"extras":{{"playerid":"2"}}}})", y,
                       code(PROP_TYPE_SET_OBSTACLE));
  };
  const auto listing = [](const std::string& props) {
    return snapshot({seat(2), seat(3)}, R"("magicInfos":[)" + props + "]");
  };
  for (const vstype mode : {GAME_VS_ONLINE, GAME_VS_AUDIENCE}) {
    open(mode, GAME_MAGIC, listing(item + ',' + fence(1)));
    // Neither snapshot brings a new prop: the first has no list at all, the second lacks the item
    // but repeats a known fence. The stale marker therefore stays until fence(2), which is new,
    // forces a redraw.
    play({snapshot({}), listing(fence(1))});
    EXPECT_TRUE(hasMarker({1, 1, 4}));
    play({listing(fence(2))});
    EXPECT_FALSE(hasMarker({1, 1, 4}));
    EXPECT_TRUE(match().hasFence({4, 3, 2}));
    EXPECT_THAT(screenFaults(), IsEmpty());
    // An empty list counts even though it holds nothing new, unlike a snapshot without the list:
    // it clears what is left.
    play({listing("")});
    EXPECT_FALSE(hasMarker({4, 3, 2}));
  }
}

TEST_F(Online, OnlyNamesPassBeforeTheFirstSnapshotSeatsSomebody) {
  const std::string empty = seat(1, {}, R"("oriPlayerId":-1)");
  open(GAME_VS_ONLINE, GAME_CLASSIC_V2, snapshot({empty}));
  EXPECT_THAT(play({roll(2), operation(OP_SHOW_NAME, R"("playerId":2)", R"("name":"Ada")"),
                    snapshot({empty, seat(2), seat(3)}), roll(1), roll(3)}),
              ElementsAre("roll 3"));
  EXPECT_EQ(host.tasks.size(), 1U);
  EXPECT_EQ(match().gamers.size(), 2U);
}

TEST_F(Online, TheUsersMoveIsAppliedAtOnceAndItsConfirmationChangesNothing) {
  open(GAME_VS_ONLINE, GAME_MAGIC, duel);
  EXPECT_THAT(choose(3, 1), IsEmpty());
  EXPECT_THAT(play({prop(OP_SERVER_GEN_TOOL, 3, PROP_TYPE_SET_DICE, {3, 1, 5}), roll(3), dice(3, 2)}),
              ElementsAre("roll 3", "dice 3: 2"));
  EXPECT_THAT(choose(3, 2), IsEmpty());
  // Two steps from {3, 1, 3} reach {3, 1, 5}, where both the victim and the dice prop are, so one
  // tap sets off move, capture and prop. The victim is home before the server has confirmed
  // anything.
  EXPECT_THAT(choose(3, 1), ElementsAre("own move 3-1 by 2", "captures 2-1 of 1002", "lands on a dice prop",
                                        "3 hits 2", "3 gets a dice prop"));
  EXPECT_EQ(position(2, 1), Pos(2, kHome));
  EXPECT_THAT(play({move(3, 1, 2, {3, 1, 5}), ofChess(OP_BACKTO_ORIGINAL, 2, 1), dice(3, 6)}),
              ElementsAre("dice 3: 6"));
  EXPECT_THAT(choose(3, 4), ElementsAre("own take-off 3-4"));
  EXPECT_THAT(play({ofChess(OP_TAKEOFF_CHESS, 3, 4)}), IsEmpty());
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(Online, AnotherSeatsVictimWaitsForTheServerAndAFenceShortensTheEcho) {
  open(GAME_VS_ONLINE, GAME_MAGIC, snapshot({seat(2, {{3, 1, 3}}), seat(3, {{3, 1, 5}})}));
  // The server asks for five steps, but the fence on {3, 1, 6} stops the walk on {3, 1, 5} after
  // two, and the echo carries the two steps really taken.
  EXPECT_THAT(play({prop(OP_USE_TOOL, 3, PROP_TYPE_SET_OBSTACLE, {3, 1, 6}), move(2, 1, 5, {3, 1, 5})}),
              ElementsAre("move 2-1 by 2", "captures 3-1 of 1003", "2 hits 3"));
  // For another seat's capture the victim stays put until the server sends it back, whereas the
  // user's own capture sends it home at once.
  EXPECT_EQ(position(3, 1), Pos(3, 1, 5));
  EXPECT_THAT(play({ofChess(OP_BACKTO_ORIGINAL, 3, 1),
                    prop(OP_SERVER_REMOVE_TOOL, 3, PROP_TYPE_SET_OBSTACLE, {3, 1, 6}),
                    ofChess(OP_TAKEOFF_CHESS, 2, 2)}),
              ElementsAre("take-off 2-2"));
  EXPECT_EQ(position(3, 1), Pos(3, kHome));
  EXPECT_FALSE(hasMarker({3, 1, 6}));
  EXPECT_THAT(screenFaults(), IsEmpty());
}

TEST_F(Online, SixesAreCountedAndATimedOutRollOffersNothing) {
  const char* const reset = R"("reset_dice":"1")";
  // `earlier` is the number of sixes sent with the roll, and a third six is refused. A reset
  // replaces the last value instead of adding one: 1 earlier, a six and a reset six still make
  // two, while 2 earlier, a six and a reset five undo the refusal. Another seat's dice starts the
  // count afresh, and a dice marked with initiative 0 offers nothing and refuses nothing.
  const struct {
    int earlier;
    std::vector<std::string> rolls;
    bool offered;
    bool refused;
  } cases[] = {
      {1, {dice(3, 6)}, true, false},
      {2, {dice(3, 6)}, false, true},
      {1, {dice(3, 6), dice(3, 6, reset)}, true, false},
      {2, {dice(3, 6), dice(3, 5, reset)}, true, false},
      {2, {dice(3, 5), dice(3, 6, reset)}, false, true},
      {2, {dice(2, 1), dice(3, 6)}, true, false},
      {0, {dice(3, 6, R"("initiative":"0")")}, false, false},
  };
  for (const auto& [earlier, rolls, offered, refused] : cases) {
    open(GAME_VS_ONLINE, GAME_CLASSIC_V2, duel);
    play({roll(3, fmt::format(R"("sixnum":{})", earlier))});
    EXPECT_EQ(play(rolls).back() == "no move", refused) << rolls.back();
    EXPECT_EQ(ringed().empty(), !offered) << rolls.back();
  }
}

TEST_F(Online, ASnapshotsChoiceSeesTheWholeSnapshot) {
  // The fence and the later seat's chessman both bear on the one move that seat 3 has.
  EXPECT_THAT(
      open(GAME_VS_ONLINE, GAME_MAGIC,
           snapshot(
               {seat(3, {{3, 1, 3}}, holding(5)), seat(4, {{3, 1, 5}})},
               fmt::format(
                   R"("magicInfos":[{{"board":3,"x":1,"y":6,"type":{},"set":1,"extras":{{"playerid":4}}}}])",
                   code(PROP_TYPE_SET_OBSTACLE)))),
      ElementsAre("dice 3: 5", "own move 3-1 by 2", "captures 4-1 of 1004", "3 hits 4"));
  EXPECT_TRUE(isIdle());
  EXPECT_THAT(screenFaults(), IsEmpty());

  EXPECT_THAT(play({snapshot({seat(3, {}, holding(6, 3))})}), ElementsAre("dice 3: 6", "no move"));
  EXPECT_THAT(play({snapshot({seat(3, {{1, 1, 3}, {1, 1, 3}}, holding(1))})}), ElementsAre("dice 3: 1"));
  EXPECT_THAT(ringed(), ElementsAre(Pair(3, 2)));

  const std::string barred = status(PLAYER_IN_TURN, R"("showdice":"1","dicenum":1,"passagewayOpen":"0")");
  // `barred` closes the passage: one step from {3, 2, 1} leads out to {3, 1, 1} instead of further
  // in to {3, 2, 2}. As the seat's single move, it is played with no tap.
  play({snapshot({seat(3, {{3, 2, 1}}, barred)})});
  EXPECT_EQ(position(3, 1), Pos(3, 1, 1));
}

TEST_F(Online, AFenceChoiceHoldsTheQueueUntilItIsConfirmedCancelledOrTimedOut) {
  const Pos cell{1, 3, 4};
  for (const op ending : {OP_USE_TOOL, OP_CANCEL_SET_TOOL, OP_TIMEOUT}) {
    open(GAME_VS_ONLINE, GAME_MAGIC, duel);
    // The tool without a cell opens a choice for seat 3, the user, but not for seat 2. While it is
    // open, the roll for seat 2 waits in the queue.
    EXPECT_THAT(play({roll(3), prop(OP_USE_TOOL, 2, PROP_TYPE_SET_OBSTACLE, kNowhere),
                      prop(OP_USE_TOOL, 3, PROP_TYPE_SET_OBSTACLE, kNowhere), roll(2)}),
                ElementsAre("roll 3"));
    tapCell(cell);
    ASSERT_TRUE(answerBox(cell, false));
    tapCell(cell);
    EXPECT_THAT(settle(), ElementsAre("3 picks a cell", "3 picks a cell"));
    if (ending == OP_USE_TOOL) {
      answerBox(cell, true);
      EXPECT_THAT(settle(), ElementsAre("fence 3 on 1 3 4", "roll 2"));
    } else {
      EXPECT_THAT(play({operation(ending)}), ElementsAre("roll 2"));
    }
    EXPECT_EQ(match().hasFence(cell), ending == OP_USE_TOOL);
    EXPECT_FALSE(answerBox(cell, true));
    EXPECT_THAT(screenFaults(), IsEmpty());
  }
}

TEST_F(Online, TheHiddenChessmenOfASeatThatLeftTakeNoPress) {
  const Pos cell{2, 1, 3};
  const std::string leaves[] = {
      operation(OP_EXIT_GAME, R"("playerId":2)"),
      snapshot({seat(2, {{3, 1, 5}, cell}, status(PLAYER_LEAVE)), seat(3, {{3, 1, 3}})})};
  for (const std::string& leave : leaves) {
    open(GAME_VS_ONLINE, GAME_MAGIC, duel);
    play({leave, roll(3), prop(OP_USE_TOOL, 3, PROP_TYPE_SET_OBSTACLE, kNowhere)});
    // Chessman 2 last stood on the cell that is tapped next; hidden, it must let the press through
    // to the cell.
    ASSERT_FALSE(game.findChess(2, 2)->isShown()) << leave;
    tapCell(cell);
    EXPECT_THAT(host.messages,
                testing::Contains(testing::FieldsAre(SUB_PLAY_SOUND, R"({"loop":0,"path":set_obstable})")))
        << leave;
    EXPECT_THAT(settle(), ElementsAre("3 picks a cell")) << leave;
  }
}

TEST_F(Online, ACancelReleasesTheQueueDuringAWalkAndATimeOutDoesNot) {
  for (const op release : {OP_TIMEOUT, OP_CANCEL_SET_TOOL}) {
    open(GAME_VS_ONLINE, GAME_CLASSIC_V2, duel);
    send({move(2, 2, 3, {2, 1, 6}), roll(3)});
    runFrames(3);
    send({operation(release)});
    runFrames(3);
    EXPECT_TRUE(game.isAnimating());
    EXPECT_EQ(heard().back(), release == OP_CANCEL_SET_TOOL ? "roll 3" : "move 2-2 by 3");
    settle();
  }
}

TEST_F(Online, WhateverCutsIntoACaptureScreenAndModelAgreeAfterwards) {
  const std::string intruders[] = {roll(2),
                                   dice(3, 6),
                                   ofChess(OP_TAKEOFF_CHESS, 2, 3),
                                   move(2, 2, 3, {2, 1, 6}),
                                   ofChess(OP_BACKTO_ORIGINAL, 2, 1),
                                   ofChess(OP_BACKTO_ORIGINAL, 3, 1),
                                   operation(OP_EXIT_GAME, R"("playerId":2)"),
                                   prop(OP_PICK_TOOL, 3, PROP_TYPE_ROLL, {3, 1, 5}),
                                   duel};
  open(GAME_VS_ONLINE, GAME_MAGIC, duel);
  for (const std::string& intruder : intruders) {
    for (int delay = 0; delay < 30; delay += 2) {
      // A snapshot does not bring back a seat that has left, so after the exit the mode is sent
      // again to get a new match.
      if (match().findPlayer(2)->isleave()) data(modeString(GAME_VS_ONLINE, GAME_MAGIC));
      play({duel, prop(OP_SERVER_GEN_TOOL, 3, PROP_TYPE_ROLL, {3, 1, 5}), roll(3, R"("sixnum":0)"),
            dice(3, 2)});
      tapChess(3, 1);
      runFrames(delay, 0.1);
      // The cancel releases the queue in the middle of the animation; without it the intruder
      // would wait for the capture to finish and cut into nothing.
      play({operation(OP_CANCEL_SET_TOOL), intruder});
      EXPECT_THAT(screenFaults(), IsEmpty()) << intruder << " after " << delay;
      EXPECT_TRUE(isIdle() && !game.isAnimating()) << intruder << " after " << delay;
    }
  }
}

TEST_F(Audience, ItEchoesOnlyTurnsAndAsksForTheHostsAnimations) {
  data(modeString(GAME_VS_AUDIENCE, GAME_MAGIC));
  EXPECT_THAT(play({roll(3), dice(3, 2), operation(OP_CANCEL_SET_TOOL), duel, dice(3, 2)}),
              ElementsAre("dice 3: 2"));
  EXPECT_THAT(play({roll(1), prop(OP_PICK_TOOL, 1, PROP_TYPE_SET_OBSTACLE, {1, 1, 4})}), IsEmpty())
      << "nobody sits in seat 1";
  EXPECT_THAT(ringed(), IsEmpty());
  EXPECT_THAT(choose(3, 1), IsEmpty());
  // The hit event needs the attacker's id: chessman 1 goes back with `attackid` and is reported,
  // chessman 2 goes back without it in silence.
  EXPECT_THAT(play({move(3, 1, 2, {3, 1, 5}), ofChess(OP_BACKTO_ORIGINAL, 2, 1, R"("attackid":"3")"),
                    ofChess(OP_BACKTO_ORIGINAL, 2, 2), ofChess(OP_TAKEOFF_CHESS, 3, 2)}),
              ElementsAre("3 hits 2"));
  EXPECT_TRUE(match().findPlayer(2)->ifAllChessNotMoved());
  EXPECT_EQ(position(3, 2), Pos(3, kStart));
  EXPECT_THAT(screenFaults(), IsEmpty());

  const Pos cell{1, 1, 1};
  play({prop(OP_SERVER_GEN_TOOL, 3, PROP_TYPE_SET_OBSTACLE, cell),
        prop(OP_SERVER_REMOVE_TOOL, 2, PROP_TYPE_SET_OBSTACLE, cell)});
  EXPECT_TRUE(hasMarker(cell) && match().isBlankPos(cell));
  EXPECT_THAT(play({prop(OP_PICK_TOOL, 3, PROP_TYPE_SET_OBSTACLE, cell)}), ElementsAre("3 gets a fence"));
  EXPECT_FALSE(hasMarker(cell));

  // The passage is marked closed here too, yet the audience accepts a step from {3, 2, 1} to {3,
  // 2, 2} without a mismatch, where an online seat is turned back.
  EXPECT_THAT(
      play(
          {snapshot({seat(3, {{3, 2, 1}}, status(PLAYER_IN_TURN, R"("showdice":"0","passagewayOpen":"0")"))}),
           move(3, 1, 1, {3, 2, 2})}),
      ElementsAre("roll 3"));
}

}  // namespace
}  // namespace kelsa::ludo
