/*
 * Covers pictures of text and avatars that the host draws for the renderer. A task is a JSON text
 * with a callback number: startTask takes it up, the picture is stored in a file, and the answer
 * reaches the waiting callback when the next frame runs. The label tests look at the drawn text
 * alone, the others at the screen or at the answer. Failures matter as much as success: they must
 * carry a reason and leave the folder as it was.
 */
#include "desktop/tasks/host_tasks.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "desktop/tasks/label.h"
#include "framework/sprites/test_harness.h"
#include "tests/support/full_disk.h"
#include "tests/support/pixels.h"
#include "tests/support/read_only.h"
#include "tests/support/world.h"

namespace kelsa::desktop {
namespace {

using namespace test;
using nlohmann::json;

Rect inkOf(const Label& label) {
  // Alpha up to 64 is left out, so the faint rim of smoothed letters does not widen the bounds.
  return boundsOfPixels(renderLabel(label), [](Rgba pixel) { return pixel[3] > 64; });
}

TEST(Label, AlignsAlsoRightToLeftTextAndEndsAtItsWidth) {
  // Short, and cut to fit.
  for (const char* text : {"Ana", "ليلى", "Maximilian-Alexander von Hohenberg", "WWWWWWWWWWWWWWWWWWWWW",
                           "عبد الرحمن بن محمد بن عبد الله بن عبد المطلب الهاشمي القرشي"}) {
    // Left means the left edge for Arabic too. Ink within 4 pixels of the asked side shows both
    // the alignment and, for long texts, that they fill the width.
    EXPECT_LT(inkOf({text, "", 20, 200, Alignment::Left}).min.x, 4) << text;
    EXPECT_GT(inkOf({text, "", 20, 200, Alignment::Right}).max.x, 196) << text;
    const Rect centred = inkOf({text, "", 20, 200, Alignment::Center});
    // Equal margins make the two edges add up to the width: ink from 80 to 120 gives 200.
    EXPECT_NEAR(centred.min.x + centred.max.x, 200, 4) << text;
  }
  Label label{"A name\nthat is far too long", "", 20, 100};
  // On a single line the break counts as a space, so the picture is no higher than one for a
  // single letter.
  EXPECT_EQ(renderLabel(label).size, renderLabel({"A", "", 20, 100}).size);
  // The two texts part only after "A name that is far ", which lies beyond the cut, so the
  // pictures must be the same.
  EXPECT_EQ(renderLabel(label), renderLabel({"A name that is far longer still", "", 20, 100}));
  label.single_line = false;
  // Now the break and the width both start new lines, and the height exceeds three times the font
  // size.
  EXPECT_GT(renderLabel(label).size.y, 60);
}

TEST(Label, JoinsArabicLettersAndFallsBackFromAnUnknownFont) {
  // The character between the letters forbids joining, so each takes its wider separate form.
  // Joined, the same three letters need clearly less room.
  EXPECT_LT(inkOf({"سسس", "", 20, 200}).max.x, 0.85 * inkOf({"س\u200cس\u200cس", "", 20, 200}).max.x);
  const auto plain = renderLabel({"Ana", "", 20, 60});
  // An unknown font must give the default one. The line after it shows that a known font does make
  // a difference, so the first check is not empty.
  EXPECT_EQ(renderLabel({"Ana", "fonts/Absent-Regular.ttf", 20, 60}), plain);
  EXPECT_NE(renderLabel({"Ana", "Noto Serif", 20, 60}), plain);
}

TEST(Label, HasGlyphsForChinese) {
  // The box for a missing character would be as high as it is wide.
  const Rect stroke = inkOf({"一", "", 40, 200});
  EXPECT_GT(stroke.max.x - stroke.min.x, 30);
  EXPECT_LT(stroke.max.y - stroke.min.y, 10);
}

struct HostTasksTest : testing::Test {
  HostTasksTest() {
    // As wide as the screen started below, so one unit of the design is one pixel and the tests
    // can count in pixels.
    world.context.basedefine.designwidth = 256;
    world.start({256, 128});
  }

  void serveTasks() {
    // The tasks are taken out before they are started, so none is served twice and new ones can be
    // queued meanwhile. The frame afterwards delivers the answers.
    for (const auto& [opid, text] : std::exchange(world.host.tasks, {})) startTask(world.context, opid, text);
    world.runFrames(1);
  }

  World world;
};

TEST_F(HostTasksTest, ALabelShowsLatinArabicAndEmojiInTheNextFrame) {
  // The label asks for blue. Letters have to take that colour, while the emoji must keep its own
  // yellow.
  for (const auto& [text, coloured] : {std::pair{"Ana", false}, {"ليلى", false}, {"😀", true}}) {
    BaseAppTextNode label(world.context);
    label.CreateResource(text, 40, {0, 0, 255, 255}, "", 200, BaseAppTextNode::ALIGNMENT_CENTER, true);
    startTask(world.context, world.host.tasks.back().opid, world.host.tasks.back().text);
    // The task has been started, but its answer waits for the next frame, so the image is still
    // hidden.
    EXPECT_FALSE(label.image.isshow);
    world.runFrames(1);
    const auto screen = drawScreen(world.engine);
    // The count must exceed 200 exactly when the text is not coloured, so the same check also
    // proves that the emoji shows no blue.
    EXPECT_EQ(countPixels(screen, [](Rgba p) { return p == kBlue; }) > 200, !coloured) << text;
    EXPECT_EQ(countPixels(screen, [](Rgba p) { return p[0] > 200 && p[1] > 150; }) > 200, coloured) << text;
  }
}

TEST_F(HostTasksTest, AnAvatarIsTheMiddleSquareScaledAndRounded) {
  const TempDir pictures;
  engine::writePng(paintImage({300, 100},
                              [](int x, int y) {
                                // The middle square reaches from 100 to 199. Blue starts five
                                // pixels outside it, so any blue on screen means a wrong cut, and
                                // red over green shows which way is up.
                                return x < 95 || x >= 205 ? kBlue : y < 50 ? kRed : kGreen;
                              }),
                   pictures.path() / "my face.png");
  kelsa::Test harness(world.context);
  harness.setRootLocation({-50, 0, 0});
  harness.testNetImage("", (pictures.path() / "my face.png").string(), 40, 0, {});
  // The same file as a URL, where the space is written as %20. A radius of 999 is far more than
  // half the side and must end as a circle.
  harness.testNetImage("", "file://" + (pictures.path() / "my%20face.png").string(), 40, 999, {100, 0, 0});
  serveTasks();

  const auto screen = drawScreen(world.engine);
  // The screen's middle is (128, 64). Shifted by -50 the first picture is centred at 78 and covers
  // 58 to 98; the second, 100 further, covers 158 to 198.
  EXPECT_EQ(boundsOfPixels(screen, [](Rgba p) { return p != kBlack; }), (Rect{{58, 44}, {198, 84}}));
  EXPECT_EQ(pixelAt(screen, 58, 44), kRed);
  EXPECT_EQ(pixelAt(screen, 97, 83), kGreen);
  // 17 pixels left of and above the centre (178, 64) is 24 away, outside the circle's radius of
  // 20. The next point is 18 above the centre and so inside it.
  EXPECT_EQ(pixelAt(screen, 161, 47), kBlack);
  EXPECT_EQ(pixelAt(screen, 178, 46), kRed);
}

TEST_F(HostTasksTest, ABadTaskFailsWithItsReasonAndWritesNothing) {
  const json label = {{"opType", 1}, {"str", "a"}, {"width", 50}, {"fontSize", 12}, {"dest", "a.png"}};
  const TempDir outside;
  // Takes the name that one case uses as its destination, so the finished picture cannot be put
  // there.
  std::filesystem::create_directory(world.root.path() / "folder");
  // Each change is laid over a task that would succeed, so the failure comes from that change
  // alone. The destinations climb out of the folder, are absolute, empty or taken, and 2000 line
  // breaks make a picture too high to draw.
  const std::pair<json, const char*> cases[] = {
      {{{"dest", "text/../../a.png"}}, "dest"},
      {{{"dest", outside.path() / "a.png"}}, "dest"},
      {{{"dest", ""}}, "dest"},
      {{{"dest", "folder"}}, "cannot store"},
      {{{"width", 1e30}}, "width"},
      {{{"fontSize", "big"}}, "fontSize"},
      {{{"str", 7}}, "str"},
      {{{"str", std::string(2000, '\n')}}, "pixels"},
      {{{"opType", 2}}, "opType"},
      {{{"opType", 100}, {"url", "https://example.com/a.png"}}, "not a local file"},
      {{{"opType", 100}, {"url", "/absent.png"}}, "/absent.png"},
  };
  for (const auto& [change, reason] : cases) {
    json task = label;
    task.update(change);
    testing::MockFunction<void(bool, std::string_view)> answer;
    // The mock goes out of scope at the end of the round, which is when a missing answer is
    // reported; a second one fails too.
    EXPECT_CALL(answer, Call(false, testing::HasSubstr(reason)));
    startTask(world.context, world.context.g_callbackhandle->registerRenderCallback(answer.AsStdFunction()),
              task.dump());
    world.runFrames(1);
  }
  // Made by this test itself, so it has to go before the folder is checked for leftovers.
  std::filesystem::remove(world.root.path() / "folder");
  EXPECT_TRUE(std::filesystem::is_empty(world.root.path()));
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

TEST_F(HostTasksTest, APictureThatCannotBeWrittenSaysWhyAndKeepsTheOldOne) {
  const json label = {{"opType", 1}, {"str", "a"}, {"width", 50}, {"fontSize", 12}, {"dest", "a.png"}};
  const std::filesystem::path file = world.root.write("a.png", "old");
  const auto expectFailure = [&](std::string_view reason) {
    testing::MockFunction<void(bool, std::string_view)> answer;
    EXPECT_CALL(answer, Call(false, testing::HasSubstr(reason)));
    startTask(world.context, world.context.g_callbackhandle->registerRenderCallback(answer.AsStdFunction()),
              label.dump());
    world.runFrames(1);
    // The old content survives because the picture goes to a temporary file first, which carries
    // the process number in its name and must be gone after a failure.
    EXPECT_EQ(world.context.core.files.ReadFile("root:a.png"), "old");
    EXPECT_FALSE(std::filesystem::exists(fmt::format("{}.{}.tmp", file.string(), getpid())));
  };
  {
    // The block ends the full disk before the same folder is made read-only.
    const FullDisk full(world.root.path());
    // Mounting takes rights that not every machine grants, so the test is skipped there instead of
    // failing.
    if (!full.holds()) GTEST_SKIP() << "no mount is allowed here";
    expectFailure("cannot store the picture: No space left on device");
  }
  const ReadOnly read_only(world.root.path());
  if (!read_only.holds()) GTEST_SKIP() << "no mount is allowed here";
  expectFailure("cannot store the picture: Read-only file system");
}

}  // namespace
}  // namespace kelsa::desktop
