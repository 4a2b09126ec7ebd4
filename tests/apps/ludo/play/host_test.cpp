// The desktop host with the real game in it.

#include <cstdio>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "apps/ludo/play/desktop_host.h"
#include "apps/ludo/play/wording.h"
#include "apps/ludo/referee_board.h"
#include "tests/apps/ludo/play/boards.h"
#include "tests/support/captured_log.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace kelsa::ludo::play {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// Tests fill in settings and then call start(), which builds the host from them. The host is
// declared last, so it is destroyed first, while the store, the folder and the log it was given
// still exist. The store in turn has to come after the folder and the log, which its constructor
// takes.
struct HostTest : testing::Test {
  HostTest() {
    // Ordinary messages stay below this threshold, so the empty log that TearDown() demands means
    // no warning or error in the whole test.
    log.threshold = LogLevel::Warning;
    // The window is half the size of the layout, which is why pixelOf() ends with a division by
    // two.
    settings.session = {.size = layout::kScreen / 2, .folders = engine::Folders::besideProgram(dir.path())};
  }

  void TearDown() override { EXPECT_THAT(log.lines, IsEmpty()); }

  // Calling this again acts as a restart of the program: emplace() destroys the old host before it
  // builds the new one, while the store and its folder live on.
  void start() {
    host.emplace(log, settings);
    awaitPhase(Phase::ToRoll);
  }

  void run(int frames) {
    for (int i = 0; i < frames; ++i) host->step();
  }

  // The step limit turns a stalled match into a failure instead of an endless loop. A failed
  // ASSERT leaves just this function, so the test itself carries on.
  void awaitPhase(Phase phase) {
    for (int i = 0; i < 300'000 && table().phase != phase; ++i) host->step();
    ASSERT_EQ(table().phase, phase) << hint(table());
  }

  // Layout points have their origin in the middle and y pointing up, pixels start at the top left
  // with y pointing down. So y is flipped, half the screen is added and the sum is halved for the
  // smaller window. The point (0, 336), for instance, lands 168 pixels above the window's centre.
  static Vec2 pixelOf(Vec2 point) { return (point * Vec2(1, -1) + Vec2(layout::kScreen) / 2.0F) / 2.0F; }

  // The frames after the click give the host time to act on it before a test looks at the table.
  void click(Vec2 point) {
    host->click(pixelOf(point));
    run(3);
  }

  // Draws a new picture on each call, so the colour belongs to the state at this moment.
  test::Rgba colourAt(Vec2 point) {
    const IVec2 pixel = pixelOf(point);
    return test::pixelAt(host->draw().read(), pixel.x, pixel.y);
  }

  const Table& table() const { return host->table(); }

  test::CapturedLog log;
  test::TempDir dir;
  SaveStore store{dir.path(), log};
  HostSettings settings{.store = &store};
  std::optional<DesktopHost> host;
};

struct WholeMatchTest : HostTest, testing::WithParamInterface<Setup> {};

TEST_P(WholeMatchTest, AutoplayReachesARankingOfAllSeats) {
  settings.setup = GetParam();
  settings.autoplay = true;
  start();
  awaitPhase(Phase::Over);
  // Seats may finish in any order, but each must be ranked exactly once. The finished match must
  // also leave no save file behind.
  EXPECT_THAT(table().ranking, testing::UnorderedElementsAreArray(seatsOf(GetParam().players)));
  EXPECT_FALSE(std::filesystem::exists(store.file()));
}

INSTANTIATE_TEST_SUITE_P(EachMode, WholeMatchTest,
                         testing::Values(Setup{GAME_VS_COMPUTER, GAME_TYPE_LUDO_CLASSIC, 2},
                                         Setup{GAME_VS_COMPUTER, GAME_QUICK, 4},
                                         Setup{GAME_VS_LOCAL, GAME_MAGIC, 2},
                                         Setup{GAME_VS_ONLINE, GAME_MAGIC, 2},
                                         Setup{GAME_VS_ONLINE, GAME_QUICK, 3},
                                         Setup{GAME_VS_AUDIENCE, GAME_MAGIC, 2}));

TEST_F(HostTest, StrayClicksAndKeysNeverStallAMatch) {
  // The fixed seed repeats the same clicks and keys in each run, so a stall can be reproduced.
  engine::Random random(1);
  for (const vstype mode : {GAME_VS_LOCAL, GAME_VS_ONLINE}) {
    settings.setup = {mode, GAME_MAGIC, 2};
    settings.autoplay = true;
    start();
    while (table().phase != Phase::Over) {
      // One of three targets is hit: a prop button, a value from 1 to kSix, or a point on a grid
      // with steps of 48, from -336 to 336 across and -48 to 48 up.
      const Vec2 targets[] = {layout::propButton(table().turn, kKeptProps[random.between(0, 1)]),
                              layout::value(table().turn, random.between(1, kSix)),
                              {random.between(-7, 7) * 48, random.between(-1, 1) * 48}};
      host->click(pixelOf(targets[random.between(0, 2)]));
      // About one round in six also presses space, 3 or escape.
      if (random.between(0, 5) == 0) host->key(" 3\x1b"[random.between(0, 2)]);
      // The product is often zero, so that several clicks can arrive with no frame between them.
      run(random.between(0, 2) * random.between(1, 20));
      ASSERT_LT(table().secondsInPhase(), 60) << hint(table());
    }
  }
}

TEST_F(HostTest, ANewMatchReplacesTheSaveOnlyAfterItsFirstRoll) {
  // The store holds a quick match, but settings.resumed stays empty, so both starts below begin a
  // new match. Without autoplay nobody rolls in the first one, and the quick save must survive its
  // 60 frames.
  store.write(matchAt({.game = GAME_QUICK}, {}, log));
  start();
  run(60);
  EXPECT_EQ(store.read().table.game, GAME_QUICK);
  settings.autoplay = true;
  start();
  run(600);
  EXPECT_EQ(store.read().table.game, GAME_TYPE_LUDO_CLASSIC);
}

TEST_F(HostTest, AQuickMatchResumesQuickInItsColour) {
  // Seat 3 has one piece a single step from winning and a prop that lets it choose its roll, so
  // one choice of 1 ends the match.
  SavedMatch match =
      matchAt({.game = GAME_QUICK, .color = COLOR_RED, .names = {"Ada"}}, {{3, {{3, 2, 6}}}}, log);
  match.table.seats[3].props[PROP_TYPE_SET_DICE] = 1;
  match.board.playerInfos[2].barrier = false;
  store.write(match);
  settings.resumed = store.read();
  start();
  run(30);
  // The bounds are wide enough for different shades of red.
  const auto isRed = [](test::Rgba colour) { return colour[0] > 180 && colour[1] < 130 && colour[2] < 130; };
  EXPECT_PRED1(isRed, colourAt({-345, -180}));
  EXPECT_PRED1(isRed, colourAt(layout::die(3) + Vec2(33, 0)));

  click(layout::propButton(3, PROP_TYPE_SET_DICE));
  click(layout::value(3, 1));
  run(120);
  ASSERT_EQ(table().phase, Phase::Over);
  // The name, the colour and the seat must come from the saved match, as settings.setup is left at
  // its defaults.
  EXPECT_THAT(rankingText(table()), testing::StartsWith("1. Ada (Red, seat 3)\n"));
}

TEST_F(HostTest, APropIsPickedUpKeptOverARestartAndSpentOnlyWhenUsed) {
  // The piece stands at x 1, y 3 of board 3 and the obstacle prop lies at y 5, so a chosen roll of
  // 2 lands on it.
  SavedMatch match = matchAt({.game = GAME_MAGIC, .players = 2}, {{3, {{3, 1, 3}}}}, log);
  match.board.props = {{{3, 1, 5}, PROP_TYPE_SET_OBSTACLE}};
  match.table.seats[3].props[PROP_TYPE_SET_DICE] = 1;
  settings.resumed = match;
  start();
  click(layout::propButton(3, PROP_TYPE_SET_DICE));
  host->key('2');
  while (table().turn == 3) run(1);
  while (table().turn != 3) run(1);

  // Reading the store back stands for closing and reopening the program: the dice prop must be
  // gone by now and the fence prop in hand.
  settings.resumed = store.read();
  EXPECT_EQ(settings.resumed->table.seats[3].held(PROP_TYPE_SET_DICE), 0);
  settings.resumed->board.props.at(0).pos = {4, 3, 1};  // The new prop may lie anywhere, also in the way.
  start();
  const Vec2 fence_button = layout::propButton(3, PROP_TYPE_SET_OBSTACLE);
  const Vec2 cell{0, 336};
  // Taken before a fence is drawn, to prove later that a cancelled one leaves no trace on the
  // cell.
  const test::Rgba empty = colourAt(cell + Vec2(14, 14));
  click(fence_button);
  click(cell);
  EXPECT_EQ(table().phase, Phase::ConfirmingFence);
  // This spot to the lower left of the cell turns the proposed fence down and goes back to
  // placing. Its mirror image at +33 accepts the fence.
  click(cell + Vec2(-33, -51));
  EXPECT_EQ(table().phase, Phase::PlacingFence);
  click(cell);
  // Escape during placing returns to the roll, and the prop must still be held.
  host->key(kEscape);
  EXPECT_EQ(table().phase, Phase::ToRoll);
  EXPECT_EQ(colourAt(cell + Vec2(14, 14)), empty);
  EXPECT_EQ(table().inTurn().held(PROP_TYPE_SET_OBSTACLE), 1);

  click(fence_button);
  click(cell);
  click(cell + Vec2(33, -51));
  // Read straight after the click, with no roll in between: the save must already show the prop as
  // spent and the fence as owned by seat 3, next to the unowned prop.
  const SavedMatch saved = store.read();
  EXPECT_EQ(saved.table.seats.at(3).held(PROP_TYPE_SET_OBSTACLE), 0);
  EXPECT_THAT(saved.board.props,
              testing::UnorderedElementsAre(testing::Field(&PropInfo::owner, 0),
                                            PropInfo{{2, 2, 1}, PROP_TYPE_SET_OBSTACLE, 3}));
}

struct ProgramTest : testing::Test {
  struct Result {
    int status;
    std::string output;
  };

  Result ludo(std::string_view options) const {
    // The display variables are removed so that the program acts alike on a desktop and on a build
    // machine. Error output is merged into the result. The options stay unquoted, for the shell to
    // split into words.
    const std::string command =
        fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR '{}' --data-dir '{}' {} 2>&1",
                    LUDO_PROGRAM, dir.path().string(), options);
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    // Lines longer than the buffer come in pieces, which the appending joins again.
    for (char line[256]; std::fgets(line, sizeof line, pipe);) output += line;
    return {pclose(pipe), output};
  }

  test::TempDir dir;
};

TEST_F(ProgramTest, ABadOptionGetsOneLine) {
  // Each pair holds the options and a text that the complaint must contain, which may be the
  // option that is missing, as with --headless.
  const std::pair<const char*, const char*> cases[] = {
      {"--mode solo", "--mode"},      {"--players 5", "--players"},
      {"--frames -1", "--frames"},    {"--resume --game quick", "--resume"},
      {"--resume", "no saved match"}, {"--headless", "--autoplay"},
      {"--size 800x600", "--size"},   {"--players 2 --name a --name b --name c", "--name"},
  };
  for (const auto& [options, named] : cases) {
    const auto [status, output] = ludo(options);
    EXPECT_NE(status, 0) << options;
    EXPECT_THAT(output, HasSubstr(named));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
  }
}

TEST_F(ProgramTest, TheSameSeedGivesTheSameMatch) {
  test::CapturedLog log;
  const auto boardAfter = [&](int seed) {
    // EXPECT is needed here because ASSERT cannot be used in a lambda that returns a value.
    EXPECT_EQ(ludo(fmt::format("--headless --autoplay --game magic --frames 3000 --seed {}", seed)).status,
              0);
    return SaveStore(dir.path(), log).read().board;
  };
  const LocalSnapshot first = boardAfter(7);
  EXPECT_EQ(boardAfter(7), first);
  // A different seed must change the board. This also shows that each run rewrites the save,
  // without which the comparison above would prove nothing.
  EXPECT_NE(boardAfter(8), first);
}

TEST_F(ProgramTest, AutoplayLeavesAPersonsSaveAloneUnlessItResumesIt) {
  test::CapturedLog log;
  SaveStore store(dir.path(), log);
  store.write(matchAt({.players = 2}, {{3, {{3, 1, 3}}}}, log));
  const SavedMatch match = store.read();
  // A second place in the printed ranking shows that the match was played to its end, yet the
  // stored board must be unchanged.
  EXPECT_THAT(ludo("--headless --autoplay --game quick --players 2").output, HasSubstr("\n2. "));
  EXPECT_EQ(store.read().board, match.board);

  EXPECT_THAT(ludo("--headless --autoplay --resume --frames 600").output, HasSubstr("is saved"));
  EXPECT_NE(store.read().board, match.board);
  EXPECT_TRUE(store.holdsPersonsMatch());
}

TEST_F(ProgramTest, WithoutADisplayAMatchPlaysItselfAndLeavesTheSaveAlone) {
  // The text is no valid match, so its eight bytes can only survive if the program leaves the file
  // alone.
  const auto save = dir.write("ludo_match.json", "precious");
  const auto [status, output] = ludo("--game quick --players 2 --seed 1");
  EXPECT_EQ(status, 0);
  const std::string picture = dir.path() / "last_match.png";
  EXPECT_THAT(output, testing::AllOf(HasSubstr("no display"), HasSubstr("\n2. "), HasSubstr(picture)));
  EXPECT_EQ(std::filesystem::file_size(save), 8U);

  test::CapturedLog log;
  const auto isGold = [](test::Rgba colour) { return colour[0] > 230 && colour[1] > 160 && colour[2] < 120; };
  EXPECT_GT(test::countPixels(engine::readImage(engine::FileSystem(log, {}), picture), isGold), 20'000)
      << "the winner's banner";
}

}  // namespace
}  // namespace kelsa::ludo::play
