/*
 * Checks readOperations(), which turns JSON text into typed records, one per array element, with
 * the mode deciding how some of them are read. Two levels of failure are kept apart: a text that
 * is no array, too long or too deep is refused whole and yields no value, while a bad element or
 * record is left out with a logged line and its neighbours still count. Elements are built as raw
 * text, so that wrong types, huge numbers and odd nesting can reach the reader. read() unwraps one
 * record by its type, and expectIgnored() covers an element that is rejected.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ludo/protocol/operation.h"
#include "tests/support/captured_log.h"

namespace kelsa::ludo {
namespace {

using namespace incoming;

std::string element(int code, std::string_view info) {
  return fmt::format(R"({{"operation":{},"extInfo":{{{}}}}})", code, info);
}

class Incoming : public testing::Test {
 protected:
  Incoming() { log.is_debug = true; }

  // value(), at(0) and std::get throw when the text is refused, the element is left out or the
  // record has another type, and the exception fails the test. A bare read<Unhandled>(...) is
  // therefore a check in itself.
  template <class Record>
  Record read(int code, std::string_view info, vstype mode = GAME_VS_ONLINE) {
    SCOPED_TRACE(info);
    const Operation operation = readOperations("[" + element(code, info) + "]", mode, log).value().at(0);
    EXPECT_EQ(static_cast<int>(operation.operation), code);
    return std::get<Record>(operation.body);
  }

  /// The element is left out with one line that holds `reason`, and the one after it still counts.
  void expectIgnored(const std::string& bad, std::string_view reason) {
    SCOPED_TRACE(bad.substr(0, 120));
    log.lines.clear();
    const auto operations = readOperations("[" + bad + "," + element(100, "") + "]", GAME_VS_AUDIENCE, log);
    // A hard assertion, because front() on an empty vector is undefined; the trailing operation
    // 100 must have come through as a Timeout.
    ASSERT_EQ(operations.value().size(), 1U);
    EXPECT_TRUE(std::holds_alternative<Timeout>(operations->front().body));
    ASSERT_EQ(log.lines.size(), 1U);
    EXPECT_TRUE(log.contains(reason)) << log.lines[0];
  }

  test::CapturedLog log;
};

TEST_F(Incoming, OnlyAnArrayIsAMessage) {
  for (const char* text : {"", "null", "{}", "[", "[1e999]", "[\"\xff\"]", "updateGameType"}) {
    EXPECT_FALSE(readOperations(text, GAME_VS_LOCAL, log)) << text;
  }
  EXPECT_TRUE(readOperations("[]", GAME_VS_LOCAL, log).value().empty());
}

TEST_F(Incoming, ReadsDice) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it survives as long as the id is
  // read as an integer.
  const auto notice = read<NotifyRollDice>(0, R"("playerId":3,"oriPlayerId":9007199254740993,"diceNum":0,
                                                 "ext":{"sixnum":"2"})");
  EXPECT_EQ(notice.oriPlayerId, 9007199254740993);
  EXPECT_EQ(notice.diceNum, 0);
  EXPECT_EQ(notice.sixnum, 2);
  EXPECT_FALSE(read<NotifyRollDice>(0, R"("playerId":3,"ext":{"sixnum":"nan"})").sixnum);

  const auto marked =
      read<ShowDice>(1, R"("playerId":3,"diceNum":6.0,"ext":{"reset_dice":"1","initiative":"0"})");
  EXPECT_EQ(marked.diceNum, 6);
  EXPECT_TRUE(marked.reset_dice && marked.timed_out);
  const auto plain = read<ShowDice>(1, R"("playerId":3,"diceNum":2,"step":"unread","ext":{"reset_dice":1})");
  EXPECT_FALSE(plain.reset_dice || plain.timed_out);
}

TEST_F(Incoming, LeavesStepAndExpectedCellForTheMatchToJudge) {
  const auto move =
      read<MoveChess>(3, R"("playerId":2,"chessId":4,"step":0,"chessInfos":[{"boardId":9,"y":3},7])");
  EXPECT_EQ(std::tuple(move.playerId, move.chessId, move.step), std::tuple(2, 4, 0));
  EXPECT_EQ(move.expected, Pos(9, -1, 3));
  // A step too large for an int is clamped to 1'000'000 instead of being converted, which would be
  // undefined behaviour for 1e300. Without "chessInfos" the expected cell is kNowhere.
  const auto huge = read<MoveChess>(3, R"("playerId":2,"chessId":4,"step":1e300)");
  EXPECT_EQ(huge.step, 1'000'000);
  EXPECT_EQ(huge.expected, kNowhere);
}

TEST_F(Incoming, ReadsPropsWithCellsAsNumbersOrText) {
  EXPECT_EQ(read<UseTool>(7, R"("playerId":1,"type":3,"ext":{"board":"2","x":3,"y":"4"})").cell,
            Pos(2, 3, 4));
  // All parts at -1 mean a tool whose cell is still open; for a removal, operation 9, the same
  // values are an error.
  EXPECT_FALSE(read<UseTool>(7, R"("playerId":3,"type":3,"ext":{"board":"-1","x":"-1","y":"-1"})").cell);
  EXPECT_EQ(read<GenTool>(8, R"("type":2,"ext":{"board":1,"x":2,"y":1})").type, PROP_TYPE_SET_DICE);
  EXPECT_EQ(read<RemoveTool>(9, R"("playerId":4,"type":3,"ext":{"board":1,"x":1,"y":5})").cell, Pos(1, 1, 5));
  EXPECT_EQ(read<PickTool>(10, R"("playerId":4,"type":1,"ext":{"board":1,"x":1,"y":5})").playerId, 4);
  // These elements are readable but ask for nothing that has a record of its own, so they stay in
  // the list as Unhandled instead of being ignored with a reason.
  read<Unhandled>(7, R"("playerId":1,"type":2)");
  read<Unhandled>(8, R"("type":4,"ext":{"board":1,"x":2,"y":1})");
  read<Unhandled>(8, R"("type":1,"ext":{"board":1,"x":2})");
  read<Unhandled>(55, "");
}

TEST_F(Incoming, EachModeReadsItsOwnKeys) {
  constexpr std::string_view kNames = R"("playerId":1,"name":"local","ext":{"name":"server"})";
  EXPECT_EQ(read<ShowName>(106, kNames, GAME_VS_COMPUTER).name, "local");
  EXPECT_EQ(read<ShowName>(106, kNames, GAME_VS_AUDIENCE).name, "server");
  EXPECT_EQ(read<BackToOriginal>(4, R"("playerId":3,"chessId":1,"ext":{"attackid":"2"})", GAME_VS_AUDIENCE)
                .attackid,
            2);
  // Online leaves `attackid` unread, so even the bad value 9 does no harm, while the audience
  // loses the whole element over a 5.
  EXPECT_FALSE(read<BackToOriginal>(4, R"("playerId":3,"chessId":1,"ext":{"attackid":9})").attackid);
  EXPECT_FALSE(read<UseTool>(7, R"("playerId":1,"type":3)", GAME_VS_LOCAL).cell);
  read<RefusedDice>(1, R"("playerId":1,"diceNum":7)", GAME_VS_LOCAL);
  read<Unhandled>(3, "", GAME_VS_LOCAL);
  read<SaveGame>(105, "", static_cast<vstype>(7));
  read<Unhandled>(105, "");
}

TEST_F(Incoming, IgnoresABadElementAndSaysWhy) {
  // Two numbers sit just past an integer range: 4294967297 is 2^32 + 1 and would turn into seat 1
  // if cut to 32 bits, and 9223372036854775808 is 2^63, one more than a signed 64-bit integer
  // holds.
  const std::pair<std::string, std::string_view> cases[] = {
      {"7", "not an object"},
      {R"({"operation":5})", "extInfo"},
      {R"({"extInfo":{}})", "operation"},
      {element(5, ""), "playerId"},
      {element(5, R"("playerId":"1")"), "playerId"},
      {element(5, R"("playerId":1.5)"), "playerId"},
      {element(5, R"("playerId":0)"), "playerId"},
      {element(5, R"("playerId":4294967297)"), "playerId"},
      {element(0, R"("playerId":1,"oriPlayerId":1e30)"), "oriPlayerId"},
      {element(0, R"("playerId":1,"oriPlayerId":9223372036854775808)"), "oriPlayerId"},
      {element(1, R"("playerId":1,"diceNum":7)"), "diceNum"},
      {element(2, R"("playerId":1,"chessId":5)"), "chessId"},
      {element(3, R"("playerId":1,"chessId":1)"), "step"},
      {element(3, R"("playerId":1,"chessId":1,"step":1,"chessInfos":[{"x":[]}])"), "\"x\""},
      {element(4, R"("playerId":1,"chessId":1,"ext":{"attackid":5})"), "attackid"},
      {element(7, R"("playerId":1,"type":3)"), "board"},
      {element(8, R"("type":1,"ext":{"board":5,"x":1,"y":1})"), "board"},
      {element(9, R"("playerId":1,"type":3,"ext":{"board":-1,"x":-1,"y":-1})"), "board"},
      {element(10, R"("playerId":1,"type":1,"ext":{"board":1,"x":1,"y":7})"), "no cell"},
  };
  for (const auto& [bad, reason] : cases) expectIgnored(bad, reason);
}

std::string nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

TEST_F(Incoming, SurvivesDeepNesting) {
  // 200 levels stay below the 256 that a message may have, so the text parses and the elements are
  // judged one by one. The depth then matters inside "ext", but not under a key that is not read.
  const std::string deep = nested(200);
  expectIgnored(deep, "not an object");
  expectIgnored(element(2, R"("playerId":1,"chessId":1,"ext":{"deep":)" + deep + "}"), "nested too deeply");
  EXPECT_EQ(read<ExitGame>(5, R"("playerId":2,"unread":)" + deep).playerId, 2);
}

/// A message of the given length that exits seat 2, with that much nesting under an unread key.
std::string exitMessage(std::size_t length, std::size_t levels = 1) {
  const std::string head =
      R"([{"operation":5,"extInfo":{"playerId":2,"unread":)" + std::string(levels, '[') + '"';
  const std::string tail = '"' + std::string(levels, ']') + "}}]";
  // `length` must be at least the size of head and tail together: the subtraction is unsigned, and
  // a shorter length would wrap to an enormous filler.
  return head + std::string(length - head.size() - tail.size(), 'x') + tail;
}

TEST_F(Incoming, RefusesALongOrDeepMessageUnreadWithOneError) {
  constexpr std::size_t kLimit = 1 << 20;
  // The array, the element and its "extInfo" make three levels.
  ASSERT_EQ(exitMessage(kLimit, 253).size(), kLimit);
  // Both limits are met exactly here: 1048576 bytes, and 253 levels plus the three outer ones make
  // 256. One byte more, or the 254 levels below that make 257, and the message is refused.
  EXPECT_EQ(readOperations(exitMessage(kLimit, 253), GAME_VS_ONLINE, log).value().size(), 1U);
  EXPECT_TRUE(log.errors.empty());
  const std::pair<std::string, std::string_view> cases[] = {
      {exitMessage(kLimit + 1), "refused a message of 1048577 bytes: the limit is 1048576"},
      {exitMessage(1000, 254),
       "refused a message of 1000 bytes: [json.exception.out_of_range.408] nested more "
       "than 256 levels deep"},
      {nested(500'000), "refused a message of 1000000 bytes"},
  };
  for (const auto& [message, error] : cases) {
    log.errors.clear();
    EXPECT_FALSE(readOperations(message, GAME_VS_ONLINE, log));
    EXPECT_THAT(log.errors, testing::ElementsAre(testing::HasSubstr(error)));
  }
}

TEST_F(Incoming, ReadsAServerSnapshot) {
  const auto snapshot = read<ServerSnapshot>(6, R"("playerInfos":[
      {"playerId":3,"oriPlayerId":30,"playerColor":2,"status":3,"chessSkin":"s/","ranking":"unread",
       "chesses":[{"chessId":2,"boardId":1,"x":3,"y":5},{"chessId":1,"boardId":0,"x":-1,"y":-1}],
       "currentOp":{"extInfo":{"ext":{"showdice":"1","dicenum":"6","sixnum":2,"passagewayOpen":"0"}}}},
      {"playerId":1,"status":6,"currentOp":{"extInfo":{"ext":{"rank":"2"}}}},
      {"playerId":2,"status":2,"chesses":[{"chessId":2,"boardId":1,"x":3,"y":5}]},
      {"playerId":4,"oriPlayerId":-1}],
    "magicInfos":[{"board":1,"x":1,"y":4,"type":2,"set":0},
                  {"board":2,"x":3,"y":4,"type":3,"set":1,"extras":{"playerid":"4"}}])");
  EXPECT_TRUE(log.lines.empty());
  ASSERT_EQ(snapshot.playerInfos.size(), 4U);
  const ServerSeat& user = snapshot.playerInfos[0];
  const SeatInfo& common = user;
  EXPECT_EQ(common, (SeatInfo{3, 30, COLOR_YELLOW, PLAYER_IN_TURN, "s/", {{2, {1, 3, 5}}, {1, {3, kHome}}}}));
  const ServerSeat::CurrentOp& current = user.currentOp.value();
  EXPECT_EQ(current.showdice, ServerSeat::CurrentOp::ShowDice::Holding);
  EXPECT_EQ(current.dicenum, 6);
  EXPECT_EQ(current.sixnum, 2);
  EXPECT_EQ(user.barrier, true);
  EXPECT_EQ(snapshot.playerInfos[1].rank, 2);
  EXPECT_EQ(snapshot.playerInfos[1].barrier, false);
  // An absent `barrier` means that the seat had no current operation to say so, which differs from
  // false: seat 1 had one, but without "passagewayOpen".
  EXPECT_FALSE(snapshot.playerInfos[2].barrier.has_value());
  EXPECT_TRUE(snapshot.playerInfos[2].chesses.empty());
  EXPECT_EQ(snapshot.playerInfos[3].oriPlayerId, kEmptySeat);
  EXPECT_EQ(snapshot.magicInfos, (std::vector<PropInfo>{{{1, 1, 4}, PROP_TYPE_SET_DICE, 0},
                                                        {{2, 3, 4}, PROP_TYPE_SET_OBSTACLE, 4}}));
  // A missing list stays distinct from an empty one, and the match depends on it: an empty list
  // clears the props, a missing one leaves them.
  EXPECT_FALSE(read<ServerSnapshot>(6, "").magicInfos);
}

TEST_F(Incoming, ASnapshotLosesOnlyItsBadRecords) {
  const auto snapshot =
      read<ServerSnapshot>(6, R"("playerInfos":[7,{"playerId":5},{"playerId":1,"status":"3"},
      {"playerId":3,"playerColor":9,"status":3,"currentOp":{"extInfo":{"ext":{"showdice":"1","dicenum":9}}},
       "chesses":[{"chessId":5,"boardId":1,"x":1,"y":1},{"chessId":1,"boardId":1,"x":4,"y":1},
                  {"chessId":2,"boardId":0,"x":1,"y":1},{"chessId":3,"boardId":1,"x":1,"y":1}]},
      {"playerId":3}],
    "magicInfos":[{"board":1,"x":1,"y":4,"type":3,"set":1},{"board":1,"x":1,"y":4,"type":7},
                  {"board":1,"x":1,"y":4,"type":1}])");
  ASSERT_EQ(snapshot.playerInfos.size(), 1U);
  const ServerSeat& seat = snapshot.playerInfos[0];
  EXPECT_EQ(seat.chesses, (std::vector<ChessInfo>{{3, {1, 1, 1}}}));
  EXPECT_EQ(seat.shownColor(), COLOR_BLUE);
  EXPECT_EQ(seat.currentOp.value().showdice, ServerSeat::CurrentOp::ShowDice::Unknown);
  EXPECT_EQ(snapshot.magicInfos.value().size(), 1U);
  // One line for each fault: three bad seats, the colour, the dice value, three chessmen, the
  // second entry for seat 3 and two props make eleven.
  EXPECT_EQ(log.lines.size(), 11U);
}

TEST_F(Incoming, ALocalSeatInTurnWithoutAPlayableValueRolls) {
  const auto snapshot = read<LocalSnapshot>(6, R"("playerInfos":[
      {"playerId":3,"status":3,"playerType":2,"sixNumber":-1,"currentOp":{"operation":1,"dicenum":0}}],
    "props":[{"board":1,"x":1,"y":4,"type":3,"owner":5}])",
                                            GAME_VS_LOCAL);
  // The expected seat names two fields and leaves the rest at their defaults, so the comparison
  // also shows that the six count of -1, the dice value 0 and the prop with owner 5 left no trace.
  EXPECT_EQ(snapshot, (LocalSnapshot{{LocalSeat{{.playerId = 3, .status = PLAYER_IN_TURN}}}}));
  EXPECT_TRUE(snapshot.playerInfos.at(0).barrier);
}

}  // namespace
}  // namespace kelsa::ludo
