#include "apps/ludo/script_host.h"

#include <cstdio>
#include <sstream>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/kelsamain.h"
#include "framework/sprites/base_app_text_node.h"
#include "framework/sprites/base_image_node.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::ludo {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

/// A game that tells the host what it was called with.
struct Echo : LogicControllerBase, RenderControllerBase {
  explicit Echo(Context& context) : context(context) {}
  void OnData(std::string_view text) override { say(text); }
  void OnUpdate(double dt) override { say(fmt::format("dt {:.3f}", dt)); }
  void OnWindowCreated() override {
    say(fmt::format("window {}x{}", context.basedefine.screenwidth, context.basedefine.screenhight));
  }
  // Touch points run from -1 to 1 with y pointing up. A tap at (300, 600) in a window of 400 by
  // 800 arrives as 0.5 and -0.5.
  void OnTouch(const engine::TouchInfo& touch) override {
    say(fmt::format("press {} {}", touch.GetTouchPoint(1).x, touch.GetTouchPoint(1).y));
  }
  void Exit() override { say("exit"); }

  /// Repeats are left out: as both controllers at once, it hears of each update and of the exit twice.
  void say(std::string_view text) {
    // The exchange stores the new text and compares the old one with it. Two frames with the same
    // time step therefore give one line, not two.
    if (std::exchange(last, text) != text) AppInvoker(context).sendData(CODE_NORMAL_DATA, text);
  }

  Context& context;
  std::string last;
};

// Both creators hand out the same object, which the lambdas keep alive, so one Echo hears the
// calls to both controllers and their order is kept.
std::unique_ptr<Entry> loadEcho(Context& context) {
  auto entry = std::make_unique<kelsamain>(context);
  const auto echo = std::make_shared<Echo>(context);
  entry->logicControllerCreator = [echo] { return echo; };
  entry->renderControllerCreator = [echo] { return echo; };
  return entry;
}

struct ScriptHostTest : testing::Test {
  /// The output, a message as its text alone and any other line as "key value".
  std::vector<std::string> run(const std::string& script, const SessionSettings::Loader& load = loadEcho) {
    std::istringstream input(script);
    std::stringstream output;
    const SessionSettings settings{{200, 400}, engine::Folders::besideProgram(dir.path()), 1, load};
    // The host is a temporary that is gone after this statement, so whatever it writes while
    // closing is in the output before it is read.
    ScriptHost(log, settings, output).run(input);
    std::vector<std::string> lines;
    for (std::string text; std::getline(output, text);) {
      // Parsing throws on anything that is not JSON, so a stray line in the output fails the test.
      const json line = json::parse(text);
      if (line.contains("task")) {
        lines.push_back(fmt::format("task {} {}", line["task"].dump(), line["text"].get<std::string>()));
      } else {
        // A line without a text is shortened to its first key and value: {"done": 2} becomes "done
        // 2".
        lines.push_back(line.value("text", line.begin().key() + ' ' + line.front().dump()));
      }
    }
    return lines;
  }

  test::CapturedLog log;
  test::TempDir dir;
};

TEST_F(ScriptHostTest, CommandsReachTheBundleAndEachIsAnswered) {
  // The number after "done" is the count of frames so far. The blank line gets no answer, and a
  // resize to zero is answered without reaching the game. The tap is answered at once but felt in
  // the next frame. While paused, a frame still counts, with a time step of 0.
  EXPECT_THAT(run(R"({"data": "two\nlines"}
                     {"resize": [400, 800]}
                     {"resize": [0, 0]}

                     {"tap": [300, 600]}
                     {"frames": 2}
                     {"pause": true}
                     {"frames": 1}
                     {"pause": false}
                     {"frames": 1})"),
              ElementsAre("window 200x400", "two\nlines", "done 0", "window 400x800", "done 0", "done 0",
                          "done 0", "press 0.5 -0.5", "dt 0.017", "done 2", "done 2", "dt 0.000", "done 3",
                          "done 3", "dt 0.017", "done 4", "exit"));
}

TEST_F(ScriptHostTest, ABadCommandIsExplainedAndTheRunGoesOn) {
  // Each pair holds a bad line and a part of the explanation it must get.
  const std::pair<std::string, const char*> cases[] = {
      {"\xff{", "parse error"},
      {"[1]", "one key"},
      {R"({"frames": 1, "pause": true})", "one key"},
      {R"({"jump": 1})", "jump"},
      {R"({"data": [1]})", "a text"},
      {R"({"frames": -1})", "whole number"},
      {R"({"frames": 1.5})", "whole number"},
      {R"({"frames": 1e30})", "whole number"},
      {R"({"tap": [1]})", "[x, y]"},
      {R"({"tap": [1e300, 1]})", "[x, y]"},
      {R"({"resize": [100000, 1]})", "at most"},
      {R"({"pause": 1})", "true or false"},
      {R"({"screenshot": "/absent/shot.png"})", "/absent/shot.png"},
  };
  std::string script;
  for (const auto& [line, reason] : cases) script += line + '\n';
  const auto lines = run(script);
  // The window line comes first and the exit line last. In between each command gives two lines,
  // an error and a "done", so case i has its error at 2i + 1.
  ASSERT_EQ(lines.size(), 2 * std::size(cases) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_THAT(lines[2 * i + 1], testing::AllOf(testing::StartsWith("error "), HasSubstr(cases[i].second)));
    // The count must stay at 0, so a line that is refused for its second key has not run its frame
    // either.
    EXPECT_EQ(lines[2 * i + 2], "done 0");
  }
}

TEST_F(ScriptHostTest, ATaskIsAnsweredInALaterFrameAndItsFileServesTheNextRun) {
  struct Labeller : LogicControllerBase {
    explicit Labeller(Context& context) : bridge(context), label(context) {}
    void OnData(std::string_view text) override {
      // The callback runs once the label's picture is there, which may be during this very call or
      // in a later frame.
      label.CreateResource(std::string(text), 20, Vec4(255), "", 90, 1, true, [this] {
        bridge.sendData(CODE_NORMAL_DATA, fmt::format("{} wide", label.image.image->GetSize().x));
      });
    }
    AppInvoker bridge;
    BaseAppTextNode label;
  };
  const auto load = [](Context& context) {
    auto entry = std::make_unique<kelsamain>(context);
    entry->logicControllerCreator = [&context] { return std::make_shared<Labeller>(context); };
    return entry;
  };
  const std::string script = R"({"data": "Ana"}
                                {"frames": 1})";
  // In the first run the picture has to be made: the task is announced, the command is answered,
  // and the width follows in the next frame.
  EXPECT_THAT(run(script, load), ElementsAre(testing::StartsWith("task 2 {"), "done 0", "90 wide", "done 1"));
  // The second run shares the folder and finds the file there, so no task appears and the width
  // comes before the first "done".
  EXPECT_THAT(run(script, load), ElementsAre("90 wide", "done 0", "done 1"));
}

TEST_F(ScriptHostTest, TasksAreShownAndAnsweredByTheHostUnlessTheScriptTakesThemOver) {
  struct Asker : LogicControllerBase {
    explicit Asker(Context& context) : context(context), bridge(context) {}
    void OnData(std::string_view text) override {
      // The callback has to be registered first, since its number travels with the task and leads
      // the answer back to it.
      const int opid =
          context.g_callbackhandle->registerRenderCallback([this](bool ok, std::string_view answer) {
            bridge.sendData(CODE_NORMAL_DATA, fmt::format("{} {}", ok, answer));
          });
      bridge.doTaskSaveData(opid, std::string(text), 1);
    }
    Context& context;
    AppInvoker bridge;
  };
  const auto load = [](Context& context) {
    auto entry = std::make_unique<kelsamain>(context);
    entry->logicControllerCreator = [&context] { return std::make_shared<Asker>(context); };
    return entry;
  };
  // The host answers task "a" itself in the next frame, with a refusal. Once the script is in
  // charge, a frame passes and "b" stays open until finish answers it; a second finish for it is
  // an error. The unknown mode changes nothing, so "c" can still be finished by the script. Back
  // in auto, the host answers "d", which was left open, and not "c" again.
  EXPECT_THAT(
      run(R"({"data": "a"}
                     {"frames": 1}
                     {"tasks": "script"}
                     {"data": "b"}
                     {"frames": 1}
                     {"finish": [3, true, "kept"]}
                     {"finish": [3, true, "again"]}
                     {"finish": [3]}
                     {"tasks": "by hand"}
                     {"data": "c"}
                     {"data": "d"}
                     {"finish": [4, true, "mine"]}
                     {"tasks": "auto"}
                     {"frames": 1})",
          load),
      ElementsAre(R"(task 2 {"key":"a","opType":101,"value":1})", "done 0",
                  R"(false "opType" must be 1 or 100 on this host)", "done 1", "done 1",
                  R"(task 3 {"key":"b","opType":101,"value":1})", "done 1", "done 2", "true kept", "done 2",
                  "error \"no task 3 waits for an answer\"", "done 2", HasSubstr("[id, true or false, text]"),
                  "done 2", HasSubstr(R"(\"auto\" or \"script\")"), "done 2",
                  R"(task 4 {"key":"c","opType":101,"value":1})", "done 2",
                  R"(task 5 {"key":"d","opType":101,"value":1})", "done 2", "true mine", "done 2", "done 2",
                  R"(false "opType" must be 1 or 100 on this host)", "done 3"));
}

TEST_F(ScriptHostTest, AScreenshotShowsTheSceneUprightAtTheCurrentSize) {
  struct Scene : RenderControllerBase {
    explicit Scene(Context& context) : sprite(context) {}
    void OnWindowCreated() override {
      EXPECT_TRUE(sprite.CreateResource("root:white.png"));
      // With a design width of 60 in a window of 60 by 40, one unit is one pixel. The centre is at
      // pixel (30, 20), so the sprite's middle falls on (20, 10).
      sprite.SetLocalPosition(Vec3(-10, 10, 0));
    }
    BaseImageNode sprite;
  };
  // The picture must be in the folder before the run, as the scene loads it when its window is
  // created.
  engine::writePng({{8, 8}, engine::PixelFormat::R8G8B8A8, 255}, dir.path() / "white.png");
  const std::string file = dir.path() / "shot.png";
  // Building the commands as JSON takes care of characters in the path that need escaping.
  run(json{{"resize", {60, 40}}}.dump() + '\n' + json{{"screenshot", file}}.dump(), [](Context& context) {
    context.basedefine.designwidth = 60;
    auto entry = std::make_unique<kelsamain>(context);
    entry->renderControllerCreator = [&context] { return std::make_shared<Scene>(context); };
    return entry;
  });

  const engine::TextureStream shot = engine::readImage(engine::FileSystem(log, {}), file);
  ASSERT_EQ(shot.size, IVec2(60, 40));
  EXPECT_EQ(*shot.at(20, 10), 255);
  // A picture that is upside down would be white here, and one mirrored sideways would be white at
  // (40, 10).
  EXPECT_EQ(*shot.at(20, 30), 0);
  EXPECT_EQ(*shot.at(40, 10), 0);
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(ScriptHostTest, TheFrameRateOfAScriptedRunIsExact) {
  std::vector<std::string> rates;
  for (const std::string& line : run(R"({"frames": 6000})")) {
    // Frame rates are the lines made up of digits and dots alone; the others contain letters.
    if (line.find_first_not_of("0123456789.") == line.npos) rates.push_back(line);
  }
  // That is about one report for every 180 frames, or three seconds at sixty frames a second. Each
  // must read exactly 60, so no rounding error may build up over the run.
  EXPECT_EQ(rates.size(), 33U);
  EXPECT_THAT(rates, testing::Each("60"));
}

TEST(LudoProgram, TwoHundredFramesReportOneRateOfSixty) {
  std::FILE* pipe =
      popen(R"(echo '{"frames": 200}' | ')" LUDO_PROGRAM "' --headless --script - --size 360x640", "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<json> lines;
  // Every piece read is parsed by itself, so an output line has to fit into the buffer.
  for (char line[256]; std::fgets(line, sizeof line, pipe);) lines.push_back(json::parse(line));
  // A shell pipeline ends with the status of its last command, which here is the program and not
  // echo.
  EXPECT_EQ(pclose(pipe), 0);

  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0]["code"], 3);
  EXPECT_NEAR(std::stod(lines[0]["text"].get<std::string>()), 60, 1e-6);
  EXPECT_EQ(lines[1], (json{{"done", 200}}));
}

}  // namespace
}  // namespace kelsa::ludo
