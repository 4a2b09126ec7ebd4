/*
 * Runs the filter command in-process on a small painted picture, then the effects program itself
 * through a shell, and checks exit status, terminal text and pixels. The fixture keeps the input
 * and output paths as plain members, so a test can redirect them before its next run. The program
 * tests read standard output and error merged from one pipe. Where exact pixels cannot be
 * foretold, two played effects are compared with each other.
 */
#include "apps/effects/filter_command.h"

#include <cstdio>
#include <sstream>

#include <fmt/core.h>

#include "apps/effects/command_log.h"
#include "tests/support/captured_log.h"
#include "tests/support/pixels.h"
#include "tests/support/temp_dir.h"

namespace kelsa::desktop {
namespace {

using namespace test;
using testing::HasSubstr;

class FilterCommand : public testing::Test {
 protected:
  // Members are initialised before this body, so both the painted picture and the input path exist
  // by now.
  FilterCommand() { engine::writePng(picture, input); }

  // The old text is dropped first, so a check sees the words of one run only. Both paths are read
  // at the call.
  int run(std::vector<std::string> chain) {
    terminal.str("");
    return runCommand(terminal, [&](CommandLog& log) { runFilter(log, {input, output, std::move(chain)}); });
  }

  engine::TextureStream result() { return engine::readImage(engine::FileSystem(log, {}), output); }

  // Nothing here deletes the output, so the last check has meaning only while no earlier run of
  // the same test has succeeded.
  void expectFailure(const std::vector<std::string>& chain, const std::string& part) {
    EXPECT_NE(run(chain), 0) << part;
    EXPECT_THAT(terminal.str(), HasSubstr(part));
    EXPECT_EQ(std::ranges::count(terminal.str(), '\n'), 1) << terminal.str();
    EXPECT_FALSE(std::filesystem::exists(output)) << part;
  }

  // Red grows with x, green with y and alpha falls with x, so a mirrored, turned or shifted result
  // cannot equal the expected one.
  const engine::TextureStream picture = paintImage({13, 7}, [](int x, int y) {
    return Rgba{x * 10, y * 30, 0, 255 - x};
  });
  CapturedLog log;
  TempDir dir;
  // Both paths are built from the folder, which therefore has to be declared before them.
  std::string input = dir.path() / "in.png";
  std::string output = dir.path() / "out.png";
  std::ostringstream terminal;
};

TEST_F(FilterCommand, RunsTheChainInOrderAndTheRightWayUp) {
  ASSERT_EQ(run({"filter/brightnessfilter", "BRIGHTNESS=0.2", "posteffect/invert", "posteffect/fastblur",
                 "Horizontal=false", "Blurriness=0"}),
            0);
  // Brightness 0.2 adds 51 and the inversion takes the sum from 255: red becomes 255 - (10x + 51)
  // = 204 - 10x. Inverting first would give 255 at x = 0 instead of 204. The blur of 0 changes
  // nothing, and alpha passes through.
  EXPECT_EQ(result(), paintImage({13, 7}, [](int x, int y) {
              return Rgba{204 - x * 10, 204 - y * 30, 204, 255 - x};
            }));
  EXPECT_EQ(terminal.str(), "");
}

TEST_F(FilterCommand, TakesListsTextsAndTextures) {
  const std::string atlas = dir.path() / "atlas.png";
  engine::writePng(solidImage({2, 2}, kRed), atlas);
  input = "comm:documents/material/background.jpg";
  ASSERT_EQ(run({"posteffect/tunes", "colorDark=0,0,255", "colorMiddle=0,0,255", "posteffect/glyph",
                 "glyphTexture=@" + atlas, R"(glyphMapping={"row":1,"col":1,"map":"7"})",
                 R"(glyphSetting=[{"size":[0.5,0.5]}])", "glyphText=7"}),
            0)
      << terminal.str();
  const auto image = result();
  // Red is the atlas's colour and blue the one given to the first module, so the two pixels show
  // that both modules got their values.
  EXPECT_EQ(pixelAt(image, 100, 100), kRed);
  EXPECT_EQ(pixelAt(image, 100, 400), kBlue);
}

TEST_F(FilterCommand, AMistakeGetsOneLineAndNoFile) {
  expectFailure({"filter/bloom"}, "unknown module filter/bloom");
  expectFailure({"COUNT=1", "filter/sobel"}, "COUNT=1 comes before any module");
  // A parameter belongs to the module right before it, so the complaint names the second module
  // and not the first.
  expectFailure({"filter/soulhit", "filter/sobel", "COUNT=1"}, "filter/sobel has no parameter COUNT");
  expectFailure({"filter/sobel", "EDGE_STRENGTH=strong"}, "strong");
  expectFailure({"filter/sobel", "EDGE_STRENGTH=0,5"}, "0,5");
  expectFailure({"filter/toning", "RED_TONING=1,0,0"}, "RED_TONING");
  expectFailure({"filter/sobel", "EDGE_STRENGTH=@" + input}, "EDGE_STRENGTH");
  expectFailure({"posteffect/clipart", "clipartTexture=@none.png"}, "none.png");
  expectFailure({"posteffect/clipart", "clipartConfig={"}, "clipartConfig");
  expectFailure({"posteffect/lut", "lutPath=none.png"}, "none.png");
  // The folder "no" does not exist, so the chain is valid and only the writing can fail.
  output = dir.path() / "no" / "folder.png";
  expectFailure({"filter/sobel"}, output);
  // The output still points into the absent folder. That the input is named shows that reading
  // comes before writing.
  input = dir.write("text.png", "no picture");
  expectFailure({"filter/sobel"}, input);
}

TEST(EffectsProgram, ListsItsModulesAndFailsWithOneLine) {
  const auto linesOf = [](const std::string& arguments, bool succeeds) {
    std::FILE* pipe = popen(("'" EFFECTS_PROGRAM "' 2>&1 " + arguments).c_str(), "r");
    std::vector<std::string> lines;
    // fgets keeps the newline, which is why the expected names end in one. A line over 255
    // characters would arrive as several entries.
    for (char line[256]; std::fgets(line, sizeof line, pipe);) lines.emplace_back(line);
    EXPECT_EQ(pclose(pipe) == 0, succeeds) << arguments;
    return lines;
  };
  const auto names = linesOf("list", true);
  EXPECT_EQ(names.size(), 34U);
  EXPECT_THAT(names, testing::IsSupersetOf({"posteffect/bloom\n", "filter/sobel\n"}));
  EXPECT_THAT(linesOf("tree-check", true), testing::Contains("loaded and ticked once:\n"));
  const TempDir folder;
  folder.write("broken.mp4", "not a video");
  const std::string broken_video = "detect '" + (folder.path() / "broken.mp4").string() + "' out.png";
  for (const char* wrong :
       {"", "paint", "filter in.png", "filter none.png out.png filter/sobel", broken_video.c_str()}) {
    EXPECT_THAT(linesOf(wrong, false), testing::ElementsAre(testing::StartsWith("error: ")));
  }
}

TEST(EffectsProgram, PlaysTheSampleEffectFromAnotherFolder) {
  const TempDir folder;
  folder.write("plain.json", "{}");
  CapturedLog log;
  const auto play = [&](std::string_view effect) {
    // Both relative names, the output and the plain effect, resolve in the temporary folder
    // because of the cd.
    const std::string command = fmt::format("cd '{}' && '{}' camera {} --output out.png --frames 60 2>&1",
                                            folder.path().string(), EFFECTS_PROGRAM, effect);
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string terminal;
    for (char line[256]; std::fgets(line, sizeof line, pipe);) terminal += line;
    EXPECT_EQ(pclose(pipe), 0) << command << '\n' << terminal;
    // The picture is read into memory here, as the second play writes to the same name.
    return engine::readImage(engine::FileSystem(log, {}), (folder.path() / "out.png").string());
  };
  const engine::TextureStream sample = play("");
  const engine::TextureStream plain = play("--effect plain.json");
  ASSERT_EQ(sample.size, plain.size);
  // How many pixels of these rows differ by more than a little.
  const auto changed = [&](int first_row, int last_row) {
    int pixels = 0;
    for (int y = first_row; y < last_row; ++y) {
      for (int x = 0; x < sample.size.x; ++x) {
        const Rgba a = pixelAt(sample, x, y), b = pixelAt(plain, x, y);
        // The differences of three channels are summed: 25 in each makes 75 and counts, 20 in each
        // makes 60 and does not.
        pixels += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
      }
    }
    return pixels;
  };
  // The ball and its sparks fill the sky above the head; the sweater at the bottom stays as it was.
  const int third = sample.size.y / 3, tenth = sample.size.y / 10;
  EXPECT_GT(changed(0, third), sample.size.x * third / 10);
  EXPECT_LT(changed(sample.size.y - tenth, sample.size.y), sample.size.x * tenth / 100);
}

}  // namespace
}  // namespace kelsa::desktop
