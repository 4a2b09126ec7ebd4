// The host's parts that need no game: the flow against a pretended one, the position and the save store.

#include <fstream>
#include <functional>
#include <set>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "apps/ludo/play/layout.h"
#include "apps/ludo/play/local_match.h"
#include "apps/ludo/play/wording.h"
#include "desktop/sound/sound_system.h"
#include "ludo/protocol/logic_op.h"
#include "tests/apps/ludo/play/boards.h"
#include "tests/support/captured_log.h"
#include "tests/support/full_disk.h"
#include "tests/support/read_only.h"
#include "tests/support/temp_dir.h"

namespace kelsa::ludo::play {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Takes the game's place: hear() hands the match what a game would send, and its answers land in
// sent. The match is built from the log and the jukebox and its callbacks fill sent and taps, so
// all of these are declared before it. The table is a reference that shows later changes.
struct FlowTest : testing::Test {
  // The roll request is followed by a board with that seat in turn, which the match needs before
  // it offers a roll. Clearing sent afterwards makes the next entry the answer to this request.
  void askToRoll(int seat, const Pieces& pieces = {}) {
    match.hear(SUB_SEND_JSON_OP, encodeOperations({LogicOp::createRollDiceOp(1, seat, seat, 0, {})}));
    match.hear(SUB_SEND_SAVE_GAME, encodeSavedGame(matchAt({}, pieces, log, seat).board));
    sent.clear();
  }

  /// Lets time pass until the game is told a value.
  int awaitValue() {
    // The wait ends after 100 steps of 0.05, five seconds in all. If nothing was sent by then,
    // at(0) throws and the test fails instead of hanging.
    for (int i = 0; i < 100 && sent.empty(); ++i) match.update(0.05);
    return json::parse(sent.at(0))[0]["extInfo"]["diceNum"];
  }

  test::CapturedLog log;
  engine::FileSystem files{log, engine::Folders::besideProgram({})};
  engine::ManualClock clock;
  desktop::SoundSystem sound{log, files, clock, desktop::AudioOutput::Silent};
  Jukebox jukebox{sound};
  std::vector<std::string> sent;
  std::vector<Vec2> taps;
  LocalMatch match{
      newTable({}, log),
      std::nullopt,
      {log, jukebox, [this](auto text) { sent.emplace_back(text); }, [this](Vec2 at) { taps.push_back(at); }},
      nullptr,
      5};
  const Table& table = match.table();
};

TEST_F(FlowTest, TheDieWaitsForAPersonAndAUselessValueStaysUp) {
  askToRoll(3);
  // The die of another seat does not answer for seat 3, and even a minute of waiting rolls
  // nothing.
  match.click(layout::die(4));
  match.update(60);
  EXPECT_THAT(hint(table), testing::StartsWith("Roll"));

  match.key(' ');
  match.update(kRollSeconds);
  ASSERT_EQ(table.outcome, Outcome::NeedsSix);
  // A second press while the useless value is up must neither roll again nor send the value early.
  // The value told in the end is still the one on the table.
  match.key(' ');
  match.update(0.9);
  EXPECT_THAT(sent, IsEmpty());
  EXPECT_EQ(hint(table), "You need a six to bring a piece out");
  EXPECT_EQ(awaitValue(), table.die);
}

TEST_F(FlowTest, ASaveWithoutASeatInTurnOffersNoRoll) {
  // The first save has no players, the second has four but marks none as in turn, since no seat
  // has the id 0, and the third has no operation at all.
  const std::string saves[] = {
      fmt::format(
          R"([{{"operation":{},"id":0,"opId":0,"extInfo":{{"playerId":0,"oriPlayerId":0,"playerInfos":[]}}}}])",
          static_cast<int>(OP_REFRESH_GAME)),
      encodeSavedGame(matchAt({}, {}, log, 0).board),
      "[]",
  };
  for (const std::string& save : saves) {
    match.hear(SUB_SEND_SAVE_GAME, save);
    match.update(1);
    EXPECT_EQ(table.phase, Phase::Starting) << save;
  }
  // Each of the three saves costs one warning, and the match can still take a good one afterwards.
  EXPECT_EQ(log.warnings.size(), 3U);
  askToRoll(3);
  EXPECT_EQ(table.phase, Phase::ToRoll);
}

TEST_F(FlowTest, APropPickedUpInASeatThatIsNotAtTheTableIsIgnored) {
  LocalMatch pair{newTable({.players = 2}, log), std::nullopt, {log, jukebox, {}, {}}, nullptr, 5};
  const std::string pickup = fmt::format(R"([{{"operation":{},"extInfo":{{"playerId":1,"type":{},
      "ext":{{"propType":"{}","screenX":"1","screenY":"2"}}}}}}])",
                                         static_cast<int>(OP_PLAY_Animate), static_cast<int>(GET_PROP),
                                         static_cast<int>(PROP_TYPE_SET_OBSTACLE));
  pair.hear(SUB_SEND_JSON_OP, pickup);
  EXPECT_FALSE(pair.table().pickup);
  // The list must hold exactly one entry. The fixture's own match writes to the same log, so it
  // must have stayed silent too.
  EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("seat 1")));
}

TEST_F(FlowTest, AComputerRollsAfterABeatAndNobodyCanPlayForIt) {
  askToRoll(1, {{1, {{1, 1, 3}}}});
  // The press and the click come before the computer's pause is over. If either rolled for it, the
  // phase would have changed by the check below.
  match.key(' ');
  match.click(layout::die(1));
  match.update(0.1);
  EXPECT_EQ(table.phase, Phase::ToRoll);
  awaitValue();
  EXPECT_EQ(hint(table), "Red is moving");
  // While the computer moves, a click on the board is not handed on to the game as a tap.
  match.click({0, 0});
  EXPECT_THAT(taps, IsEmpty());
}

TEST_F(FlowTest, TheDieIsFairWhateverTheGameAsksFor) {
  std::map<int, int> counts;
  for (int i = 0; i < 600; ++i) {
    askToRoll(3);
    // The same request comes in every round, so a die that obeyed it would pile up on one value.
    match.hear(SUB_SEND_JSON_OP, encodeRollRequest(3, 3, 4));
    match.key(' ');
    ++counts[awaitValue()];
  }
  // 600 rolls over six values make 100 each. The standard deviation is about 9, so a margin of 30
  // leaves a fair die ample room.
  for (int value = 1; value <= kSix; ++value) EXPECT_NEAR(counts[value], 100, 30) << value;
}

TEST_F(FlowTest, EverySoundCanBeHeardAndALoopLastsUntilItIsStopped) {
  using namespace voice;
  // Sound time runs on the manual clock, so seconds pass at once and the volume is taken at the
  // new moment.
  const auto volumeAfter = [&](double seconds) {
    clock.advance(seconds);
    return sound.GetVolume(0);
  };
  for (const std::string_view id :
       {VOICE_FLY, VOICE_MOVING, VOICE_HIT, VOICE_BACK, VOICE_BACK_END, VOICE_DOUBLE, VOICE_END,
        VOICE_GET_PROP, VOICE_USE_PROP, VOICE_SET_OBSTACLE, VOICE_OBSTACLE_DETERMINE, VOICE_OBSTACLE_CANCEL,
        VOICE_OBSTACLE_STOP, cue::kRoll, cue::kSix, cue::kYourTurn, cue::kWin, cue::kGameOver}) {
    match.hear(SUB_PLAY_SOUND, fmt::format(R"({{"loop":0,"path":{}}})", id));
    EXPECT_GT(volumeAfter(0.05), 0.03) << id;
    // A sound played once must be silent 3.05 seconds after its start, which limits the length of
    // any sound in this list.
    EXPECT_EQ(volumeAfter(3), 0) << id;
  }
  // The loop value -1 repeats until a stop with the same path arrives. The path stands without
  // quotes in these messages, so they are not strict JSON.
  match.hear(SUB_PLAY_SOUND, R"({"loop":-1,"path":back})");
  EXPECT_GT(volumeAfter(30), 0.01);
  match.hear(SUB_STOP_SOUND, R"({"path":back})");
  EXPECT_EQ(volumeAfter(0.1), 0);
}

TEST(WordingTest, ALongNameLeavesRoomForTheInstruction) {
  test::CapturedLog log;
  Table table = newTable({.mode = GAME_VS_LOCAL, .names = {"Zoë Éléonore d'Aubigné"}}, log);
  table.phase = Phase::ToRoll;
  // Fourteen characters are kept before the ellipsis. The accented letters take two bytes each in
  // UTF-8, so counting bytes would cut the name sooner or split a letter.
  EXPECT_EQ(hint(table), "Zoë Éléonore d…, roll: click the die or press Space");
}

TEST(PositionTest, TellsWhatARollAllows) {
  const Pos finish{3, kFinish};
  // Pieces not listed are at home, and sixes counts those rolled before this one, so two and
  // another six make ThirdSix. With three pieces finished, a six can only bring out the last:
  // OneMove. Two pieces on one cell also count as one move, while on different cells they give a
  // choice.
  const struct {
    std::vector<Pos> pieces;
    int value, sixes;
    Outcome expected;
  } cases[] = {
      {{}, 5, 0, Outcome::NeedsSix},
      {{}, 6, 1, Outcome::Choice},
      {{}, 6, 2, Outcome::ThirdSix},
      {{finish, finish, finish}, 6, 0, Outcome::OneMove},
      {{{3, 2, 5}}, 3, 0, Outcome::NoMove},
      {{{3, 1, 3}, {3, 1, 3}}, 2, 0, Outcome::OneMove},
      {{{3, 1, 3}, {3, 1, 4}}, 2, 0, Outcome::Choice},
  };
  test::CapturedLog log;
  for (const auto& [pieces, value, sixes, expected] : cases) {
    LocalSnapshot board = matchAt({}, {{3, pieces}}, log).board;
    // The default table has four seats, numbered from 1, so the record of seat 3 has the index 2.
    board.playerInfos[2].sixNumber = sixes;
    EXPECT_EQ(Position(board, GAME_TYPE_LUDO_CLASSIC, log).outcome(value), expected)
        << pieces.size() << ' ' << value;
  }
}

TEST(PositionTest, RanksUnfinishedSeatsByHowFarTheyHaveCome) {
  test::CapturedLog log;
  const SavedMatch match = matchAt({}, {{1, {{1, 1, 3}}}, {3, {{1, 1, 3}}}, {4, {{4, kFinish}}}}, log);
  // Seat 2 is passed as already finished and leads. Seat 4 follows with a piece at the finish.
  // Seats 1 and 3 stand on the same cell, but the way is measured from each seat's own start, so
  // seat 3 has come further.
  EXPECT_THAT(Position(match.board, GAME_QUICK, log).standings({2}), ElementsAre(2, 4, 3, 1));
}

struct SaveStoreTest : testing::Test {
  // Reads the raw bytes, whitespace included, so a test can show that a refused read or a failed
  // write changed nothing.
  std::string content() const {
    std::ifstream file(store.file());
    return {std::istreambuf_iterator<char>(file), {}};
  }

  test::CapturedLog log;
  test::TempDir dir;
  SaveStore store{dir.path(), log};
  SavedMatch match = matchAt({.players = 2}, {{3, {{1, 3, 4}}}}, log);
};

TEST_F(SaveStoreTest, ADamagedSaveIsNamedAndKept) {
  store.write(match);
  const std::string good = content();
  const auto with = [&](const std::string& from, const std::string& to) {
    // Only the first match is replaced, in a copy. If the text is not found, replace throws, so a
    // change in the save's format cannot turn a case into a silent pass.
    return std::string(good).replace(good.find(from), from.size(), to);
  };
  // The board is stored as JSON text inside a JSON string, hence the escaped quotes. The cases go
  // from unreadable text through absent keys to values that parse but that no match can have.
  const std::pair<std::string, std::string> cases[] = {
      {"", "not a JSON object"},
      {good.substr(0, good.size() / 2), "not a JSON object"},
      {"{}", "mode"},
      {with(R"("game": 1)", R"("game": 9)"), "game has an unknown value"},
      {with(R"("fences": 0)", R"("fences": -1)"), ".fences is not"},
      {with(R"(\"y\":4)", R"(\"y\":44)"), "\"board\""},
      {with(R"(\"x\":3)", R"(\"x\":2)"), "cannot be"},
      {with(R"("2": {)", R"("4": {)"), "seats has no \"2\""},
      {with(R"("You")", "4"), ".name is not"},
      {with(R"(\"playerType\":1)", R"(\"playerType\":0)"), "no person"},
  };
  for (const auto& [text, reason] : cases) {
    dir.write(store.file().filename(), text);
    EXPECT_THAT([&] { (void)store.read(); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::AllOf(HasSubstr(store.file().string() + " is damaged"), HasSubstr(reason))));
    EXPECT_EQ(content(), text);
  }

  // The file has to go first, as a folder cannot be created under a name that a file holds.
  std::filesystem::remove(store.file());
  std::filesystem::create_directory(store.file());
  EXPECT_THAT([&] { (void)store.read(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(
                                               store.file().string() + " is a folder, not a file")));
}

TEST_F(SaveStoreTest, AMatchGoesOnAfterAComputersWinButNotAfterThePersons) {
  // One finished chessman decides a quick game. Seat 1 is a computer, so the person can play on;
  // seat 3 is the person, so that save is refused.
  store.write(matchAt({.game = GAME_QUICK}, {{1, {{1, kFinish}}}}, log));
  EXPECT_NO_THROW((void)store.read());
  store.write(matchAt({.game = GAME_QUICK}, {{3, {{3, kFinish}}}}, log));
  EXPECT_THROW((void)store.read(), std::runtime_error);
}

/// What a write of this process drafts into.
std::filesystem::path draftOf(const std::filesystem::path& file) {
  // The process id is part of the name, so this must follow the same pattern as the store for the
  // tests to find its draft.
  return fmt::format("{}.{}.tmp", file.string(), getpid());
}

TEST_F(SaveStoreTest, AWriteThatFailsSaysWhyAndKeepsTheOldSave) {
  store.write(match);
  const std::string old = content();
  // This match differs from the saved one; otherwise an overwritten save would look the same as a
  // kept one.
  const SavedMatch later = matchAt({.players = 3}, {{3, {{1, 3, 5}}}}, log);
  {
    const test::FullDisk full(dir.path());
    if (!full.holds()) GTEST_SKIP() << "no mount is allowed here";
    SaveStore failing{dir.path(), log};
    failing.write(later);
    EXPECT_THAT(log.errors, ElementsAre("cannot save the match to " + store.file().string() +
                                        ": No space left on device"));
    EXPECT_EQ(content(), old);
    // symlink_status does not follow links, so even a link that leads nowhere would be noticed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(draftOf(store.file()))));
  }
  const test::ReadOnly read_only(dir.path());
  if (!read_only.holds()) GTEST_SKIP() << "no mount is allowed here";
  log.errors.clear();
  // A store tells of a failing disk once, so each kind of failure gets a new store.
  SaveStore failing{dir.path(), log};
  failing.write(later);
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr(": Read-only file system")));
  EXPECT_EQ(content(), old);
}

TEST_F(SaveStoreTest, NothingPlantedAtTheDraftsNameIsWrittenThrough) {
  namespace fs = std::filesystem;
  const test::TempDir outside;
  const fs::path target = outside.write("target", "kept");
  // The hard link is no symbolic link, yet it shares its content with the target, so writing into
  // it would change the file outside. The two devices show what happens when the draft's name
  // leads to no ordinary file.
  const std::pair<const char*, std::function<void(const fs::path&)>> plants[] = {
      {"a link out", [&](const fs::path& draft) { fs::create_symlink(target, draft); }},
      {"another name of a file out", [&](const fs::path& draft) { fs::create_hard_link(target, draft); }},
      {"a link to a full device", [](const fs::path& draft) { fs::create_symlink("/dev/full", draft); }},
      {"a link to the null device", [](const fs::path& draft) { fs::create_symlink("/dev/null", draft); }}};
  for (const auto& [plant, make] : plants) {
    make(draftOf(store.file()));
    store.write(match);
    EXPECT_THAT(log.errors, IsEmpty()) << plant;
    // If the planted link itself were moved into place, the save would be a link here and not a
    // regular file.
    EXPECT_EQ(fs::symlink_status(store.file()).type(), fs::file_type::regular) << plant;
    EXPECT_NO_THROW((void)store.read()) << plant;
    // The next round creates its plant under the same name, which would throw if the draft were
    // still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(draftOf(store.file())))) << plant;
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept") << plant;
  }
}

TEST_F(SaveStoreTest, DraftsThatACrashLeftAreRemovedAtTheStartAndAtASave) {
  const std::string name = store.file().filename().string();
  // This number is above any process id that Linux hands out, so the draft belongs to no running
  // program.
  const std::string left = name + ".2147483647.tmp";
  // Of a program that still runs, of none, and of another file.
  const std::set<std::string> kept = {fmt::format("{}.{}.tmp", name, getppid()), name + ".tmp",
                                      "other.1.tmp"};
  const auto files = [&] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  };
  for (const std::string& file : kept) dir.write(file, "draft");
  dir.write(left, "draft");
  // The fixture's store was built before the drafts existed, so a new one is needed to show the
  // removal at the start.
  const SaveStore starting{dir.path(), log};
  EXPECT_EQ(files(), kept);
  dir.write(left, "draft");
  store.write(match);
  std::set<std::string> saved = kept;
  saved.insert(name);
  // Comparing whole sets also shows that the write left no draft of its own.
  EXPECT_EQ(files(), saved);
}

TEST_F(SaveStoreTest, AFailingDiskIsToldOfOnceAndLeavesNoDraft) {
  // A folder with something in it stands where the save belongs, so no file can be moved over it.
  std::filesystem::create_directories(store.file() / "in the way");
  store.write(match);
  store.write(match);
  EXPECT_FALSE(store.holdsThisMatch());
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("cannot save the match")));
  // The one entry is that folder; a draft left behind would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace kelsa::ludo::play
