/*
 * Pins the text that goes out to the host: plain coded messages from the invoker, operations from
 * the sender and the saved game from its encoder. The fixture plays the host itself: it hands
 * `this` to the invoker, and what is sent comes back through SendDataWithCode() into `sent`, where
 * tests compare exact strings or parsed JSON. Round trips through readOperations() show that
 * written text can be read again and that unknown keys survive an echo.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ludo/protocol/logic_op.h"
#include "ludo/protocol/msg_sender.h"
#include "ludo/protocol/operation.h"
#include "tests/support/captured_log.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;
using Messages = std::vector<std::pair<int, std::string>>;

class Outgoing : public testing::Test, public host::GameApp::Logic {
 protected:
  void InitFinished(std::string_view text) override { init_text = text; }
  void SurfaceUpdated() override {}
  void SendDataWithCode(int code, std::string_view text) override { sent.emplace_back(code, text); }
  void DoTaskInApp(int /*opid*/, std::string_view /*text*/) override {}

  json lastOperations() {
    EXPECT_EQ(sent.back().first, 0);
    return json::parse(sent.back().second);
  }

  /// The last message is one operation whose "extInfo" differs from a new record's in just these keys.
  void expectOperation(int code, std::string_view keys) {
    // Starts from the fields a new record has and lays `keys` over them. The comparison is exact,
    // so a default that goes missing or an extra key fails as well.
    json info = json::parse(R"({"playerId":0,"oriPlayerId":0,"diceNum":1,"chessId":1,"step":1,"type":1,
                                "playerInfos":{}})");
    info["opName"] = std::to_string(code);
    info.update(json::parse(keys));
    EXPECT_EQ(lastOperations(), json::array({{{"id", 1}, {"operation", code}, {"extInfo", info}}}));
  }

  // The order of these members matters: `invoker` is built from `log` and `sender` from `invoker`,
  // and members are initialised in the order they are declared.
  test::CapturedLog log;
  Messages sent;
  std::string init_text;
  LudoAppInvoker invoker{log, Platform::Android, this};
  MsgSender sender{invoker};
};

TEST_F(Outgoing, PlainMessagesKeepTheirExactText) {
  invoker.playerWin(3);
  invoker.gameOver();
  invoker.reportFps(60);
  invoker.reportFps(179 / 3.0);
  invoker.playSound(voice::VOICE_BACK, kPlayUntilStopped);
  invoker.stopSound(voice::VOICE_BACK);
  invoker.reportGameInfo("[]");
  // The overflow text is passed with all four codes, but -1 to -3 go out with texts of their own,
  // and -7 falls back to a general one.
  for (const int code : {-1, -2, -3, -4}) sender.reportAbnormal(code, kOverflowText);
  sender.reportAbnormal(-7);
  EXPECT_EQ(sent, (Messages{{1, "3"},
                            {2, ""},
                            {3, "60"},
                            {3, "59.666666666667"},
                            {4, R"({"loop":-1,"path":back})"},
                            {5, R"({"path":back})"},
                            {6, "[]"},
                            {-1, "the chess had take off"},
                            {-2, "the player can't opeartion or move the chess"},
                            {-3, "need resresh ui"},
                            {-4, "too many data,need refresh ui"},
                            {-7, "unknow error"}}));
}

TEST_F(Outgoing, WindowsAndIosOnlyLog) {
  log.is_debug = true;
  // `Other` has to come last: `sent` and `init_text` are not cleared between rounds, so its
  // messages would make a later platform look as if it had sent something.
  for (const Platform platform : {Platform::Windows, Platform::Ios, Platform::Other}) {
    SCOPED_TRACE(static_cast<int>(platform));
    const LudoAppInvoker bridge(log, platform, this);
    log.lines.clear();
    // The percent sign could be mangled if the text were used as a format string; it must reach
    // the log as it is.
    bridge.sendData("[100%]");
    bridge.initFinished("{}");
    ASSERT_EQ(log.lines.size(), 2U);
    EXPECT_TRUE(log.lines[0].starts_with("--JSON--") && log.lines[0].ends_with("[100%]"));
    EXPECT_EQ(sent.empty(), platform != Platform::Other);
    EXPECT_EQ(init_text.empty(), platform != Platform::Other);
  }
}

TEST_F(Outgoing, SingleOperationsCarryEveryDefault) {
  sender.sendTurnPlayerMessage(3, 9'000'000'001, 0);
  expectOperation(0, R"({"playerId":3,"oriPlayerId":9000000001,"diceNum":0})");
  // With std::nullopt the dice value keeps the record's default of 1.
  sender.sendShowDiceMessage(2, 7, std::nullopt, MsgSender::setIsFromServer());
  expectOperation(1, R"({"playerId":2,"oriPlayerId":7,"ext":{"fromServer":1}})");
  sender.sendChessStartMessage(3, 7, 4);
  expectOperation(2, R"({"playerId":3,"oriPlayerId":7,"chessId":4})");
  sender.sendNoChessCanMoveMsg(3, 7, MsgSender::setIsFromServer());
  expectOperation(3, R"({"playerId":3,"oriPlayerId":7,"chessId":0,"step":0,"ext":{"fromServer":1}})");
  sender.sendUsePropMsg(3, 7, PROP_TYPE_SET_OBSTACLE, {2, 1, 5});
  expectOperation(7, R"({"playerId":3,"oriPlayerId":7,"type":3,"ext":{"board":"2","x":"1","y":"5"}})");
  sender.sendGetPropMsg(3, 7, PROP_TYPE_SET_DICE);
  expectOperation(10, R"({"playerId":3,"oriPlayerId":7,"type":2})");
  sender.sendMoveBackMessage(2, 4);
  expectOperation(102, R"({"playerId":2,"ext":{"moveBackPlayId":"4"}})");
  sender.sendPlayerGetPropMessage(1, PROP_TYPE_SET_OBSTACLE, {120.5, 640});
  expectOperation(102, R"({"playerId":1,"type":2,"ext":{"screenX":"120.5","screenY":"640","propType":"3"}})");
  sender.sendPlayPlaceToolMsg(4, PROP_TYPE_SET_OBSTACLE);
  expectOperation(104, R"({"playerId":4,"type":3,"ext":{}})");
}

TEST_F(Outgoing, TheRollRequestIsABareObject) {
  sender.sendPlayerRollNumber(3, 7, 4);
  EXPECT_EQ(lastOperations(), json::parse(R"({"operation":101,"id":1,
      "extInfo":{"step":"4","opName":"101","playerId":3,"oriPlayerId":7}})"));
}

TEST_F(Outgoing, AMoveSharesItsExtWithItsCaptureAndProp) {
  // Checks the shared "ext" on each element and reduces the message to one row per operation: id,
  // operation, playerId, oriPlayerId, chessId, step and type.
  const auto summary = [&](const ChessMove& move, std::string_view ext) {
    sender.sendChessMoveMessage(move);
    json rows = json::array();
    for (const json& element : lastOperations()) {
      const json& info = element["extInfo"];
      EXPECT_EQ(info["ext"], json::parse(ext));
      rows.push_back({element["id"], element["operation"], info["playerId"], info["oriPlayerId"],
                      info["chessId"], info["step"], info["type"]});
    }
    return rows.dump();
  };
  constexpr std::string_view kWithScreen =
      R"({"fromServer":0,"initiative":"1","screenX":"10.25","screenY":"20"})";
  ChessMove move{3, 30, 2, 5, {1, 10, 4}, MsgSender::setInitiative(MsgSender::setIsNotFromServer(), 1)};
  // `screen` is set from here on, but the coordinates are sent only once there is a prop to go
  // with them.
  move.screen = {10.25, 20};
  EXPECT_EQ(summary(move, R"({"fromServer":0,"initiative":"1"})"), "[[1,3,3,30,2,5,1],[2,4,1,10,4,1,1]]");
  move.propType = PROP_TYPE_SET_DICE;
  EXPECT_EQ(summary(move, kWithScreen), "[[1,3,3,30,2,5,1],[2,4,1,10,4,1,1],[3,10,3,30,1,1,2]]");
  // Ids are counted per message: with the capture gone, the prop moves up from id 3 to id 2.
  move.capture = {};
  EXPECT_EQ(summary(move, kWithScreen), "[[1,3,3,30,2,5,1],[2,10,3,30,1,1,2]]");
}

TEST_F(Outgoing, AnEchoReturnsUnknownKeysUnchanged) {
  // 18446744073709551615 is 2^64 - 1, beyond a signed 64-bit integer, so an echo that stored
  // numbers as int64 or double would alter it.
  json ext = json::parse(
      R"({"sixnum":"2","n":18446744073709551615,"f":0.1,"é\n":[null,{"a":true}],"fromServer":0})");
  const json message = json::array({{{"operation", 0}, {"extInfo", {{"playerId", 3}, {"ext", ext}}}}});
  const Operation operation = readOperations(message.dump(), GAME_VS_ONLINE, log).value().at(0);
  sender.sendTurnPlayerMessage(3, 0, 1, std::get<incoming::NotifyRollDice>(operation.body).ext);
  // `fromServer` is the exception: the echo overwrites the 0 that came in.
  ext["fromServer"] = 1;
  EXPECT_EQ(lastOperations()[0]["extInfo"]["ext"], ext);
}

TEST_F(Outgoing, ARecordReadFromJsonKeepsNoDefaults) {
  // A record read from JSON does not gain the "diceNum", "chessId" and "type" that a new one fills
  // in. The id and "opName" are still rewritten: 9 becomes 1, and "x" becomes "3".
  const json element =
      json::parse(R"({"id":9,"operation":3,"extInfo":{"opName":"x","playerId":2,"step":4}})");
  EXPECT_EQ(json::parse(encodeOperations({LogicOp::fromJson(element, false, log).value()})),
            json::parse(R"([{"id":1,"operation":3,"extInfo":{"opName":"3","playerId":2,"step":4,
                             "playerInfos":{},"ext":{"fromServer":0}}}])"));
  EXPECT_FALSE(LogicOp::fromJson(json::parse(R"({"operation":3})"), true, log));
}

TEST_F(Outgoing, ASavedGameHasItsLayoutAndReadsBack) {
  LocalSeat human{{3, 3, COLOR_NONE, PLAYER_IN_TURN, "skins/a/", {{1, {2, 1, 4}}}}};
  human.barrier = false;
  human.dicenum = 6;
  human.sixNumber = 1;
  const LocalSeat computer{{2, 2, COLOR_NONE, PLAYER_INGAMEING, "", {}}, GAME_ROLE_COMPUTER, 1};
  LocalSnapshot game{{human, computer}};
  EXPECT_EQ(json::parse(encodeSavedGame(game)), json::parse(R"([{"operation":6,"id":0,"opId":0,"extInfo":{
      "playerId":0,"oriPlayerId":0,"playerInfos":[
        {"oriPlayerId":3,"playerId":3,"playerType":1,"playerColor":0,"status":3,"sixNumber":1,"ranking":0,
         "currentOp":{"operation":1,"dicenum":6},"chessSkin":"skins/a/","barrier":false,
         "chesses":[{"boardId":2,"chessId":1,"playerId":3,"x":1,"y":4}]},
        {"oriPlayerId":2,"playerId":2,"playerType":0,"playerColor":0,"status":1,"sixNumber":0,"ranking":1,
         "chessSkin":"","barrier":true,"chesses":[]}]}}])"));

  game.playerInfos[0].dicenum.reset();
  game.props = {{{1, 3, 4}, PROP_TYPE_SET_OBSTACLE, 2}, {{4, 2, 1}, PROP_TYPE_ROLL, 0}};
  const Operation restored = readOperations(encodeSavedGame(game), GAME_VS_LOCAL, log).value().at(0);
  // The props come back in the other order, the roll before the obstacle, and vectors compare
  // element by element, so the expected list is swapped before the comparison.
  std::swap(game.props[0], game.props[1]);
  EXPECT_EQ(std::get<LocalSnapshot>(restored.body), game);
}

}  // namespace
}  // namespace kelsa::ludo
