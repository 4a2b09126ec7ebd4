/*
 * Sets AppInvoker, the fake game app and soundplayer against recording hosts and compares what
 * reaches the other side. Each test builds a test::World for a platform, calls the wrapper, then
 * reads the World's recorded tasks and messages, or the string in which Audio notes its calls.
 * HostMath and Audio are handed to the World by pointer, so they are declared before it and
 * outlive it.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/app_invoker.h"
#include "framework/soundplayer.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(AppInvoker, EachTaskCarriesItsKeysAndTheIdTravelsBesideIt) {
  test::World world;
  const AppInvoker app(world.context);
  app.doTaskRenderTextInApp(1, "Ada", 200, Vec4(85, 184, 61, 255), 24.5, "", 2, true, "text/1.png");
  app.doTaskRenderTextInApp(2, "", 10, std::nullopt, 12, "Sans", 1, false, "text/2.png");
  app.doTaskSendProto(3, 10, "meta", {{"a", 1}}, 11, nullptr);
  app.doTaskRegisterPush(4, 12, "meta");
  app.doTaskUnRegisterPush(5, 12);
  // A list is joined with commas, and an empty list still sends a task with an empty opid. Only
  // nullopt sends nothing, which is why id 99 appears nowhere in the expected array.
  app.doTaskRemoveCachedTask(6, std::vector{3, 4});
  app.doTaskRemoveCachedTask(7, std::vector<int>());
  app.doTaskRemoveCachedTask(99, std::nullopt);
  app.doTaskDownloadImg(8, "http://a/b", 64, 8, "avatar/1.png");
  app.doTaskSaveData(9, "key", false);
  app.doTaskRegisterRoomPush(10, 13, "meta");
  app.doTaskUnRegisterRoomPush(11, 13);

  // Tasks are compared as text. json keeps object keys sorted, so the key order written here does
  // not matter, but the number types do: a size of 12 has to arrive as 12 and not as 12.0. The
  // second entry has no color_ keys because its colour was nullopt.
  const json expected = json::parse(R"([
    {"opType": 1, "str": "Ada", "width": 200, "height": 0, "fontName": "", "fontSize": 24.5, "alignment": 2,
     "single_line": true, "dest": "text/1.png", "color_r": 85, "color_g": 184, "color_b": 61, "color_a": 255},
    {"opType": 1, "str": "", "width": 10, "height": 0, "fontName": "Sans", "fontSize": 12, "alignment": 1,
     "single_line": false, "dest": "text/2.png"},
    {"opType": 2, "req_uri": 10, "req_meta": "meta", "req_data": {"a": 1}, "res_uri": 11, "cache": false},
    {"opType": 3, "uri": 12, "data_meta": "meta"},
    {"opType": 4, "uri": 12},
    {"opType": 6, "opid": "3,4"},
    {"opType": 6, "opid": ""},
    {"opType": 100, "url": "http://a/b", "size": 64, "radius": 8, "dest": "avatar/1.png"},
    {"opType": 101, "key": "key", "value": false},
    {"opType": 102, "uri": 13, "data_meta": "meta"},
    {"opType": 103, "uri": 13}])");
  // Stops the test on a wrong count, since the loop below indexes both lists.
  ASSERT_EQ(world.host.tasks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The ids passed above run from 1 without a gap, so task i carries id i + 1.
    EXPECT_THAT(world.host.tasks[i], FieldsAre(static_cast<int>(i) + 1, expected[i].dump()));
  }
}

// Gives real results for the bit operations, none of which is 0 for the operands used below, so
// they cannot be mistaken for the fallback of the other platforms.
struct HostMath : host::GameApp::Math {
  std::int32_t cand(std::int32_t a, std::int32_t b) override { return a & b; }
  std::int32_t cor(std::int32_t a, std::int32_t b) override { return a | b; }
  std::int32_t cxor(std::int32_t a, std::int32_t b) override { return a ^ b; }
  std::int32_t cnot(std::int32_t a) override { return ~a; }
  std::int32_t clshift(std::int32_t a, int n) override { return a << n; }
  std::int32_t crshift(std::int32_t a, int n) override { return a >> n; }
  std::string ctohex(std::int32_t /*a*/) override { return "hex"; }
};

TEST(AppInvoker, OnlyAndroidReachesTheNativeHost) {
  for (const Platform platform : {Platform::Android, Platform::Ios, Platform::Windows, Platform::Other}) {
    HostMath math;
    test::World world({.platform = platform, .host = {.game_app = {.math = &math}}});
    const AppInvoker app(world.context);
    // A null table sends no message even on Android, where the first one recorded is that of the
    // next call.
    app.sendTable(nullptr);
    app.sendTable({{"a", 1}});
    app.reportFps(60);
    const std::vector bits{app.cand(6, 3), app.cor(6, 3),     app.cxor(6, 3),
                           app.cnot(6),    app.clshift(6, 1), app.crshift(6, 1)};
    if (platform == Platform::Android) {
      EXPECT_THAT(world.host.messages, ElementsAre(FieldsAre(0, R"({"a":1})"), FieldsAre(3, "60")));
      // With 6 = 110 and 3 = 011 in binary: and gives 010 = 2, or 111 = 7, xor 101 = 5. The
      // complement of 6 is -7, and the shifts by one give 12 and 3.
      EXPECT_THAT(bits, ElementsAre(2, 7, 5, -7, 12, 3));
      EXPECT_EQ(app.ctohex(6), "hex");
    } else {
      EXPECT_TRUE(world.host.messages.empty());
      // The host offers its math here too, yet these platforms answer 0 and a bare 0x without
      // asking it.
      EXPECT_THAT(bits, testing::Each(0));
      EXPECT_EQ(app.ctohex(6), "0x");
    }
  }
}

TEST(FakeGameApp, SendsItsTestMessageAndFailsTasksInsideTheSend) {
  struct Listener : LogicControllerBase {
    // Throws on text that is not JSON, so each message that arrives has been parsed.
    void OnData(std::string_view text) override { messages.push_back(json::parse(text)); }
    std::vector<json> messages;
  };
  test::World world({.platform = Platform::Windows});
  const auto logic = std::make_shared<Listener>();
  Entry& entry = world.start({720, 1280}, logic);
  world.resize({360, 640});
  ASSERT_EQ(logic->messages.size(), 2U);
  EXPECT_TRUE(logic->messages[0].contains("operationinfo") && logic->messages[0].contains("operationtype"));

  testing::MockFunction<void(bool, std::string_view)> answer;
  // Has to be set before the send: the failure comes back inside doTaskSaveData, and no frame runs
  // afterwards that could deliver it later.
  EXPECT_CALL(answer, Call(false, ""));
  AppInvoker(world.context).doTaskSaveData(entry.registerRenderCallback(answer.AsStdFunction()), "key", 1);
}

// Notes the calls of all its sounds in one string, in order and each followed by a space, so that
// a single comparison covers both which calls came through and their sequence.
struct Audio : host::SoundSystem {
  struct Sound : host::Sound {
    // Keeps a reference, so the Audio has to outlive every sound it created.
    explicit Sound(Audio& audio) : audio(audio) {}
    bool LoadSound(std::string_view path) override { return path == "found"; }
    void PlaySound(int loop) override { audio.calls += "play" + std::to_string(loop) + ' '; }
    bool isPlaying() override { return audio.playing; }
    void StopSound() override { audio.calls += "stop "; }
    void PauseSound() override { audio.calls += "pause "; }
    void ResumeSound() override { audio.calls += "resume "; }
    void FadingSound(double /*initial*/, double /*delta*/) override { audio.calls += "fade "; }
    Audio& audio;
  };
  std::unique_ptr<host::Sound> createSound() override { return std::make_unique<Sound>(*this); }
  double GetVolume(int /*channel*/) override { return 0.5; }

  std::string calls;
  // Set to false by a test to make the host report that a sound has ended.
  bool playing = true;
};

TEST(SoundPlayer, ReachesTheHostOnlyWhenThePlayingFlagAllows) {
  Audio audio;
  test::World world({.host = {.sound = &audio}});
  soundplayer sound(world.context);
  const auto handle = [&] {
    sound.PauseSound();
    sound.ResumeSound();
    sound.FadingSound(1, -1);
    sound.StopSound();
  };
  EXPECT_TRUE(sound.LoadSound("found"));
  EXPECT_FALSE(sound.LoadSound("missing"));
  // Nothing has been played yet, so none of the four calls may reach the host.
  handle();
  sound.PlaySound(1);
  EXPECT_TRUE(sound.isPlaying());
  audio.playing = false;
  // Dropped, although the host's sound has ended: the player still holds its own playing flag. The
  // isPlaying call below asks the host, gets false and lowers the flag, so that PlaySound(0) goes
  // through.
  sound.PlaySound(2);
  EXPECT_FALSE(sound.isPlaying());
  sound.PlaySound(0);
  handle();
  // The stop at the end of the previous round lowered the flag, so this round leaves no trace in
  // the calls.
  handle();
  EXPECT_EQ(audio.calls, "play1 play0 pause resume fade stop ");

  // The cached volume stays 0 until ResetVolume fetches the host's 0.5.
  EXPECT_EQ(soundplayer::GetCachedVolume(world.context), 0);
  soundplayer::ResetVolume(world.context);
  EXPECT_EQ(soundplayer::GetCachedVolume(world.context), 0.5);
}

TEST(SoundPlayer, ADesktopHostsOwnSoundSystemReplacesTheSimulation) {
  Audio audio;
  test::World world({.platform = Platform::Windows, .host = {.sound = &audio}});
  soundplayer sound(world.context);
  sound.PlaySound(2);
  // The same platform without a sound system only logs its plays, as the next test shows.
  EXPECT_EQ(audio.calls, "play2 ");
  EXPECT_EQ(soundplayer::GetVolume(world.context), 0.5);
}

TEST(SoundPlayer, TheDesktopLogsEndsByChanceAndRampsTheVolume) {
  test::World world({.platform = Platform::Windows});
  soundplayer sound(world.context);
  EXPECT_TRUE(sound.LoadSound("a.wav"));
  sound.PlaySound(0);
  sound.StopSound();
  EXPECT_THAT(world.log.lines, ElementsAre("load sound a.wav", "play sound", "stop sound"));

  int ends = 0;
  for (int i = 0; i < 10000; ++i) {
    // Playing again in each turn raises the flag that an end has lowered, so every turn is a fresh
    // draw.
    sound.PlaySound(1);
    ends += !sound.isPlaying();
  }
  // A chance of 1 in 100 gives 100 ends in 10000 draws with a standard deviation of about 10, so
  // the margin of 40 is four deviations wide.
  EXPECT_NEAR(ends, 100, 40);

  for (int call = 1; call <= 1000; ++call)
    ASSERT_DOUBLE_EQ(soundplayer::GetVolume(world.context), call * 0.001);
  // Each call adds 0.001. Call 1000 reached 1, and the next one starts the ramp over.
  EXPECT_DOUBLE_EQ(soundplayer::GetVolume(world.context), 0.001);
}

}  // namespace
}  // namespace kelsa
