/*
 * Checks how a match comes about: the controller that a mode string picks, messages that arrive
 * before there is a scene, the development entry with a fixed, hosted or replayed match, and the
 * messages that reach the host on each platform. The usual order is a mode string, then a snapshot
 * of the seats, then frames in which the game acts on them. Later messages mean something only
 * after these two.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "ludo/match/audience_controller.h"
#include "ludo/match/controller.h"
#include "ludo/match/dev/logic_checks.h"
#include "ludo/match/dev/main_old.h"
#include "ludo/match/online_controller.h"
#include "ludo/protocol/ludo_app_invoker.h"
#include "tests/ludo/match/match_test.h"

namespace kelsa::ludo {
namespace {

using testing::HasSubstr;

// A list with one snapshot of seats 2 and 3. Seat 3 is in turn, so it is the first to be asked for
// a roll.
std::string newMatch() {
  return '[' + snapshot({seat(2), seat(3, {}, status(PLAYER_IN_TURN))}) + ']';
}

using ModeString = MatchTest;

TEST_F(ModeString, PicksTheController) {
  // Mode 0 gives the online controller; 3, also written as " 3.0 ", and a text without a colon
  // give the audience. Other numbers give the plain one: 0.5 is not cut down to 0, and 1e30 is
  // taken although no integer type holds it.
  const std::pair<const char*, const std::type_info&> cases[] = {
      {"updateGameType:0:3", typeid(OnlineController)}, {"updateGameType::3", typeid(AudienceController)},
      {"updateGameTypes:7:x", typeid(Controller)},      {"updateGameType: 3.0 ", typeid(AudienceController)},
      {"updateGameType", typeid(AudienceController)},   {"updateGameType:1e30:2", typeid(Controller)},
      {"updateGameType:0", typeid(OnlineController)},   {"updateGameType:0.5", typeid(Controller)},
  };
  for (const auto& [text, kind] : cases) {
    data(text);
    // Bound to a reference to the base, so that typeid names the class of the object itself.
    const MatchController& made = match();
    EXPECT_TRUE(typeid(made) == kind) << text;
  }
}

TEST_F(ModeString, WithoutANumericModeOrAListedGameTypeEndsTheMatchAndStartsNone) {
  // The first three have no number for the mode. The others have one, but with a game type that is
  // not listed, such as 0, 6, 99 or 1.5.
  for (const char* text :
       {"updateGameType:", "updateGameType:one:2", "updateGameType:nan", "updateGameType:1:0",
        "updateGameType:2:99", "updateGameType:0:1e3", "updateGameType:3:6", "updateGameType:1:1.5"}) {
    // Each round first starts a proper match, so that the bad text has one to end. The snapshot
    // after it must then find no match and start none.
    data(modeString(GAME_VS_COMPUTER, GAME_CLASSIC_V2));
    data(newMatch());
    data(text);
    data(newMatch());
    EXPECT_THAT(settle(), IsEmpty());
    EXPECT_EQ(logic.match(), nullptr);
    EXPECT_FALSE(game.chessPosition(3, 1));
    // Exactly one error, which quotes the text; the ignored snapshot adds none. The exchange
    // empties the log for the next round.
    EXPECT_THAT(std::exchange(log.errors, {}), ElementsAre(HasSubstr(text)));
  }
}

TEST(EarlyModeString, TakesEffectWithWhatFollowedOnceTheSceneIsBuilt) {
  for (const bool frame_first : {true, false}) {
    test::GameHarness table(1, {0, 0});
    // Comes before the mode string and leaves no trace in the rolls below.
    table.send({dice(3, 6)});
    table.data(modeString(GAME_VS_LOCAL, GAME_CLASSIC_V2));
    table.data(newMatch());
    table.send({dice(3, 1)});
    table.runFrames(3);
    EXPECT_EQ(table.logic.match(), nullptr);
    // Until now the screen was 0 by 0, so frames alone started nothing. The size lets the kept
    // messages through in their order: seat 3 is asked, its 1 passes the turn to seat 2, and the 1
    // sent last passes it back.
    table.resize({375, 667});
    if (frame_first) table.runFrames(1);
    EXPECT_THAT(table.play({dice(2, 1)}), ElementsAre("roll 3", "roll 2", "roll 3"));
    EXPECT_THAT(table.log.errors, IsEmpty());
  }
}

struct DevWorld : test::World {
  explicit DevWorld(const test::WorldSettings& settings, bool replay = false)
      : World(settings), entry(context, replay, console) {
    entry.Initialize();
    runFrames(1);
    resize({375, 667});
  }

  // Declared before entry, which is built with a reference to it.
  std::ostringstream console;
  main_old entry;
};

TEST(DevEntry, OnWindowsTheFixedMatchIsPlayedWithTheTestDice) {
  DevWorld world({.platform = Platform::Windows});
  // The test has sent neither a mode string nor a snapshot: on Windows the entry starts this match
  // by itself, and it plays without a word to the host.
  const MatchController& match = *world.entry.logic().match();
  EXPECT_EQ(Ruler::getOverlapChess({2, kStart}, match.getPlayers()).size(), 4U);
  EXPECT_EQ(match.props_Infos.props_Infos.size(), 8U);
  EXPECT_EQ(world.context.basedefine.screenwidth, 375);
  EXPECT_FLOAT_EQ(world.context.basedefine.globalscale, world.entry.ludogame().ludodefined.globalscale);
  world.runFrames(2);
  world.tap({2 * 70, 667 - 30});
  world.runFrames(60);
  EXPECT_EQ(match.findPlayer(3)->getBoardPos(1), Pos(2, 1, 6));
  EXPECT_THAT(world.host.messages, IsEmpty());
  EXPECT_THAT(world.log.errors, IsEmpty());
}

TEST(DevEntry, OnADeviceItWaitsForItsHostAndStopsAtAbort) {
  for (const bool synchronous : {false, true}) {
    DevWorld world({.debug = {.DEBUG = synchronous}});
    // The constructor has already given a size. A second one must not introduce the game to the
    // host again, so one text is expected.
    world.resize({750, 1334});
    EXPECT_THAT(world.host.init_texts, ElementsAre(HasSubstr("\"p1\"")));
    EXPECT_EQ(world.host.surface_updates, 0);
    // Unlike on Windows, the shared scale stays at 1 here, whatever the width of the screen.
    EXPECT_EQ(world.context.basedefine.globalscale, 1);
    EXPECT_EQ(world.entry.logic().match(), nullptr);

    world.entry.OnData(modeString(GAME_VS_COMPUTER, GAME_CLASSIC_V2));
    world.entry.OnData(newMatch());
    // Frames of one second each make the reported frame rate 1.
    world.runFrames(4, 1);
    EXPECT_THAT(world.host.messages,
                ElementsAre(testing::Field(&test::RecordingHost::Message::code, SUB_SEND_JSON_OP),
                            test::RecordingHost::Message{SUB_SEND_JSON_FPS, "1"}));
    world.entry.Abort();
    // Twice the time that brought the first report must bring no other after the abort.
    world.runFrames(8, 1);
    EXPECT_EQ(world.host.messages.size(), 2U);
    EXPECT_TRUE(world.engine.aborted());
  }
}

TEST(DevEntry, ReplaysOneLoggedMessageEveryFourSeconds) {
  const test::TempDir dir;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  // The log is looked for in the working directory, which is still empty, so the entry reports the
  // missing file.
  EXPECT_THAT(DevWorld({}, true).log.errors, ElementsAre(HasSubstr("opeartion.txt")));
  // Of these lines the second sets the mode and the last two carry messages. A message is what
  // follows the first "json:" in its line, so the last one is "a json:b"; the line with nothing
  // after it takes no turn.
  std::ofstream("opeartion.txt") << "noise\nsatrt game and SetGameType set to 2\nempty json:\n"
                                 << "[JSON-TEST]Controller OnData json:" << newMatch() << "\njson:a json:b\n";
  DevWorld world({}, true);
  // The log has been read by the constructor, so the directory can change back before the replay
  // begins.
  std::filesystem::current_path(before);

  EXPECT_EQ(world.entry.logic().vs_type(), GAME_VS_LOCAL);
  // Three seconds are not enough; the fourth delivers the snapshot and with it the two seats.
  world.runFrames(3, 1);
  EXPECT_THAT(world.entry.logic().match()->gamers, IsEmpty());
  world.runFrames(1, 1);
  EXPECT_EQ(world.entry.logic().match()->gamers.size(), 2U);
  world.console.str("");
  world.runFrames(8, 1);
  // Eight seconds are two turns. The first prints the remaining message between the two marks; the
  // second has nothing left and prints the marks alone.
  EXPECT_EQ(world.console.str(), "111111\nopeartion is a json:b\n22222\n111111\n22222\n");
}

/// The text of a file of this repository.
std::string sourceFile(const std::string& name) {
  // A file that does not open gives an empty text, which the search for the table row then
  // reports.
  std::ifstream file(std::string(KELSA_SOURCE_DIR) + '/' + name);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Platforms, HandTheHostTheMessagesThatTheProtocolSays) {
  // The table in the document is the expectation here, so a change in what a platform hands over
  // needs the same change there.
  const std::string protocol = sourceFile("docs/protocol.md");
  const std::pair<Platform, const char*> platforms[] = {{Platform::Android, "Android"},
                                                        {Platform::Windows, "Windows"},
                                                        {Platform::Ios, "iOS"},
                                                        {Platform::Other, "any other"}};
  for (const auto& [platform, name] : platforms) {
    test::World world({.platform = platform});
    const LoadedGame game = loadGame(world.context);
    game.entry->Initialize();
    world.resize({375, 667});
    game.entry->OnResume();
    game.entry->OnData(modeString(GAME_VS_COMPUTER, GAME_CLASSIC_V2));
    game.entry->OnData(newMatch());
    world.runFrames(4, 1);
    const auto heard = [&](int code) {
      return std::ranges::any_of(world.host.messages,
                                 [&](const auto& message) { return message.code == code; });
    };
    // Without the operations nothing reached the host. With them, the frame rate decides between
    // the other two wordings.
    const char* messages = !heard(SUB_SEND_JSON_OP)   ? "logged only"
                           : heard(SUB_SEND_JSON_FPS) ? "the host"
                                                      : "the host, but code 3 (frame rate) is logged only";
    const std::size_t row = protocol.find(fmt::format("\n| {} |", name));
    ASSERT_NE(row, protocol.npos) << name;
    // Compares only the start of the row, up to the end of its second column; columns after that
    // are free.
    EXPECT_THAT(protocol.substr(row + 1, protocol.find('\n', row + 1) - row - 1),
                testing::StartsWith(fmt::format("| {} | {} |", name, messages)));
  }
}

TEST(LogicChecks, PrintTheirWalks) {
  test::World world;
  std::ostringstream out;
  LogicChecks(world.context, out).runAll();
  // Each piece is looked for by itself in the whole output, so the order of the pieces and the
  // text between them are not checked.
  for (const char* part : {"chess_id:1, step:8, pid:1, x=2, y=1\n",
                           "step:6, pid:1, x=0, y=0\ndoTestPlayerMoveBack\nget should move back chess 2-1\n",
                           "doTestController\npid:2, x=1, y=2\npid:2, x=1, y=5\n",
                           "doTestMoveToFinial\npid:1, x=2, y=6\npid:1, x=0, y=0\n"}) {
    EXPECT_THAT(out.str(), HasSubstr(part));
  }
}

}  // namespace
}  // namespace kelsa::ludo
