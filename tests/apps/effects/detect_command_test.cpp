/*
 * Runs the detect and replay commands on files in a temporary folder, then checks the JSON they
 * return and the pixels they write. The commands share one `output` path, and resultAt reads it
 * anew on each call, so it shows the latest run. Warnings end up in `terminal` by way of `log`.
 */
#include "apps/effects/detect_command.h"

#include <sstream>

#include <nlohmann/json.hpp>

#include "apps/effects/command_log.h"
#include "tests/support/pixels.h"
#include "tests/support/portrait.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace desktop;
using nlohmann::json;

struct DetectCommand : testing::Test {
  Rgba resultAt(IVec2 pixel) {
    return pixelAt(engine::readImage(engine::FileSystem(log, {}), output), pixel.x, pixel.y);
  }

  // The order of these members matters: `output` is built from `folder`, and `log` from
  // `terminal`.
  TempDir folder;
  std::string output = folder.path() / "out.png";
  std::ostringstream terminal;
  CommandLog log{terminal};
};

TEST_F(DetectCommand, DrawsAndPrintsTheKeyPointsOfAPortrait) {
  const json faces = json::parse(runDetect(log, {kPortrait, output})).at("faces");
  ASSERT_EQ(faces.size(), 1U);
  ASSERT_EQ(faces[0].at("points").size(), 106U);
  EXPECT_EQ(faces[0].at("angles").size(), 3U);
  const Vec2 nose(faces[0]["points"][46][0].get<float>(), faces[0]["points"][46][1].get<float>());
  EXPECT_LT(glm::distance(nose, kPortraitNoseTip), 4);
  EXPECT_EQ(resultAt(nose), kGreen);
}

TEST_F(DetectCommand, WritesAMaskInPlaceOfTheFrame) {
  (void)runDetect(log, {kPortrait, output, "hair"});
  EXPECT_EQ(resultAt(kPortraitHair), kWhite);
  EXPECT_EQ(resultAt(kPortraitNoseTip), kBlack);
}

TEST_F(DetectCommand, ReplayShowsThePictureAndTheFacesOfOneFrame) {
  // A face line is a 1, then 106 pairs, then 15 more numbers, the first three of which come back
  // as the angles.
  std::string face = "1";
  for (int i = 0; i < 106; ++i) face += " 180 640";
  // Many editors end a file with an empty line.
  folder.write("point.txt", "0\n" + face + " 1 2 3 0 0 9 9 0 -1 -1 -1 -1 -1 -1 -1\n0\n\n");
  for (int i = 1; const Rgba color : {kRed, kBlue, kWhite}) {
    engine::writePng(solidImage({40, 20}, color), folder.path() / ("f0" + std::to_string(i++) + ".png"));
  }
  ReplayOptions options{folder.path(), "f%02d.png", "point.txt", output};
  EXPECT_EQ(runReplay(log, options), R"({"faces":[]})");
  EXPECT_EQ(resultAt({10, 10}), kRed);

  // Five frames over three pictures run 1, 2, 3, 1, 2, so the blue second picture and the face on
  // the second line are expected.
  options.frames = 5;
  const json printed = json::parse(runReplay(log, options)).at("faces").at(0);
  // The point 180, 640 becomes 10, 10, as it does when a 720 x 1280 space is scaled to the 40 x 20
  // picture.
  EXPECT_EQ(printed.at("points").at(0), json({10, 10}));
  EXPECT_EQ(printed.at("angles"), json({1, 2, 3}));
  EXPECT_EQ(resultAt({10, 10}), kGreen);
  EXPECT_EQ(resultAt({30, 10}), kBlue);
  EXPECT_THAT(terminal.str(),
              testing::HasSubstr("warning: " + folder.path().string() + "/point.txt:4: empty line"));
}

TEST_F(DetectCommand, BadInputIsNamedAndNothingIsWritten) {
  engine::writePng(solidImage({2, 2}, kRed), folder.path() / "f1.png");
  const auto fails_with = [](const char* text) {
    return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(text));
  };
  const auto replay = [&](const char* pattern) {
    return runReplay(log, {folder.path(), pattern, "none.txt", output});
  };
  EXPECT_THAT([&] { return runDetect(log, {"none.png", output}); }, fails_with("none.png"));
  EXPECT_THAT([&] { return replay("f%s.png"); }, fails_with("number field"));
  EXPECT_THAT([&] { return replay("g%d.png"); }, fails_with("g1.png"));
  // f1.png exists, so the picture is found and the missing point file is what must be named.
  EXPECT_THAT([&] { return replay("f%d.png"); }, fails_with("none.txt"));
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace kelsa::test
