/*
 * Drives a Core through single frames on a hand-moved clock and checks what runs, what is logged
 * and which files can be reached. Callbacks append their names to one shared list, and the
 * expected order is read from that list. Time passes only where a test advances the clock, so
 * nothing here sleeps. Touch points and random numbers are tested without a Core.
 */
#include "engine/core/core.h"

#include <cmath>

#include <gmock/gmock.h>

#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct CoreTest : testing::Test {
  // The generic lambda takes whatever arguments a callback gets, so one helper serves updates,
  // touches, timers and mailbox results.
  auto note(const char* event) {
    return [this, event](const auto&...) { events.emplace_back(event); };
  }

  void runFrameAfter(double seconds) {
    clock.advance(seconds);
    core.runFrame();
  }

  test::CapturedLog log;
  test::TempDir dir;
  ManualClock clock;
  // The log, folder and clock are declared above because the Core is built from them and must be
  // destroyed before them.
  Core core{log,
            {.folders = {dir.path() / "comm", dir.path() / "docs", dir.path() / "root"}, .clock = &clock}};
  std::vector<std::string> events;
};

TEST_F(CoreTest, AFrameRunsResultsTimersTouchesAndUpdatesInThatOrder) {
  // Registered in the reverse of the expected order, so the order of registration cannot explain
  // the result.
  const auto late = core.frame.AddAsynchronousUpdateCallback(note("async"));
  const auto update = core.frame.AddSynchronizeUpdateCallback(note("sync"));
  const auto touch = core.frame.AddTouchCallback(note("touch"));
  const auto timer = core.timers.RegisterTimer(1, note("timer"));
  core.mailbox.post(note("result"));
  core.frame.queueTouch({});
  runFrameAfter(1);
  // No time passes here, and the result and the touch were used up by the first frame, so only the
  // two updates repeat.
  runFrameAfter(0);
  EXPECT_THAT(events, ElementsAre("result", "timer", "touch", "sync", "async", "sync", "async"));
}

TEST_F(CoreTest, CallbacksMayThrowAndMayChangeTheRegistryWhileItRuns) {
  Registration first, second, added;
  first = core.frame.AddSynchronizeUpdateCallback([&] {
    // The callback drops its own registration while running and still uses its captures
    // afterwards, so the registry must keep the closure alive until it returns. The second one
    // never runs, and the added one waits for the next frame.
    first.reset();
    second.reset();
    added = core.frame.AddSynchronizeUpdateCallback(note("added"));
    throw std::runtime_error("broken");
  });
  second = core.frame.AddSynchronizeUpdateCallback(note("second"));
  const auto third = core.frame.AddSynchronizeUpdateCallback(note("third"));
  core.runFrame();
  core.runFrame();
  EXPECT_THAT(events, ElementsAre("third", "third", "added"));
  EXPECT_THAT(log.errors, ElementsAre("update callback failed: broken"));
  EXPECT_EQ(log.caught(), 1);
}

TEST_F(CoreTest, TimersKeepCountOfSecondsAndStandStillWhilePaused) {
  const auto timer = core.timers.RegisterTimer(1, note("tick"));
  for (int frame = 0; frame < 60; ++frame) runFrameAfter(1.0 / 60);
  EXPECT_EQ(events.size(), 1U);

  core.timers.Pause();
  runFrameAfter(10);
  core.timers.Pause();
  // One Resume ends both Pauses: the 10 paused seconds do not count, the next 0.5 do, and the time
  // is 1 + 0.5 = 1.5.
  core.timers.Resume();
  runFrameAfter(0.5);
  core.timers.Resume();
  EXPECT_EQ(events.size(), 1U);
  EXPECT_NEAR(core.timers.GetTimevalue(), 1.5, 1e-9);

  // From 1.5 to 4.0 the timer is due at 2, 3 and 4, so one long frame gives three ticks, four in
  // all.
  runFrameAfter(2.5);
  EXPECT_EQ(events.size(), 4U);

  // NaN compares false with everything, so a plain test for zero or less would let it through.
  for (const double interval : {0.0, -1.0, std::nan("")}) {
    EXPECT_THROW(static_cast<void>(core.timers.RegisterTimer(interval, note("never"))),
                 std::invalid_argument);
  }
}

TEST(TouchInfo, HostScreenPointsBecomeCentredWithYUp) {
  // Halves of the screen are 360 and 640: x is (540 - 360) / 360 = 0.5, and y is (640 - 320) / 640
  // = 0.5. Touch points are counted from 1.
  const TouchInfo touch{{TouchPoint::fromScreen(TouchType::TT_MOVE, {540, 320}, {720, 1280})}};
  EXPECT_EQ(touch.GetTouchPoint(1), Vec2(0.5, 0.5));
  EXPECT_EQ(touch.pixelPoint(1, {720, 1280}), Vec2(180, 320));
}

TEST(Random, RepeatsForTheSameHostSeedAlsoAfterReseeding) {
  const auto rolls = [](std::uint32_t host_seed, std::int64_t reseed) {
    Random random(host_seed);
    random.seed(reseed);
    std::vector<int> values(100);
    for (int& value : values) value = random.between(1, 6);
    return values;
  };
  EXPECT_EQ(rolls(1, 5), rolls(1, 5));
  EXPECT_NE(rolls(1, 5), rolls(2, 5));
  EXPECT_NE(rolls(1, 5), rolls(1, 6));
  EXPECT_EQ(std::ranges::min(rolls(1, 5)), 1);
  EXPECT_EQ(std::ranges::max(rolls(1, 5)), 6);
}

TEST_F(CoreTest, SchemesNameTheirFoldersAndCannotBeLeft) {
  dir.write("comm/a/x", "shared");
  // It lies one level above the comm folder, so the escaping paths below name a file that exists.
  dir.write("secret", "hidden");
  for (const char* path : {"comm:a/x", "comm:/a/x", "comm:a/../a/x"}) {
    EXPECT_EQ(core.files.ReadFile(path), "shared") << path;
  }
  EXPECT_FALSE(core.files.isFileExist("docs:a/x"));
  EXPECT_TRUE(log.errors.empty());

  for (const char* path : {"comm:../secret", "comm:/../secret", "comm:a/../../secret"}) {
    log.errors.clear();
    EXPECT_EQ(core.files.ReadFile(path), std::nullopt);
    EXPECT_THAT(log.errors, ElementsAre(HasSubstr(path)));
  }
}

TEST_F(CoreTest, APathWithANulCharacterIsMissing) {
  using namespace std::string_literals;
  dir.write("comm/a/x", "shared");
  dir.write("root/frames/1.png", "");
  dir.write("secret", "hidden");
  EXPECT_EQ(core.files.ReadFile("comm:a/x\0.png"s), std::nullopt);
  EXPECT_FALSE(core.files.isFileExist("comm:a/x\0.png"s));
  // Cut at the NUL, the folder would be the one that holds "secret" and the count would be 1.
  EXPECT_EQ(core.files.GetFileCount("root:frames/../..\0/x"s, "secret"), 0);
  EXPECT_THAT(log.errors, ElementsAre("path comm:a/x\\0... holds a NUL character",
                                      "path comm:a/x\\0... holds a NUL character",
                                      "path root:frames/../..\\0... holds a NUL character"));
}

TEST_F(CoreTest, CountsTheFilesThatFitAWildcard) {
  for (const char* name : {"f01.png", "f02.png", "f003.png", "f04.jpg", "f05.png/inside"}) {
    dir.write(std::string("docs/frames/") + name, "");
  }
  // Each ? stands for exactly one character, so f003.png does not fit, and f05.png is a folder,
  // which is not counted.
  EXPECT_EQ(core.files.GetFileCount("docs:frames/", "f??.png"), 2);
  EXPECT_EQ(core.files.GetFileCount("docs:missing", "f??.png"), 0);
}

}  // namespace
}  // namespace kelsa::engine
