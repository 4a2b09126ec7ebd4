#include <sstream>

#include "apps/effects/camera_host.h"
#include "apps/effects/face_command.h"
#include "support/pixels.h"
#include "support/portrait.h"
#include "support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace desktop;
using engine::TextureStream;

struct FaceCommands : testing::Test {
  TextureStream read(const std::string& path) {
    return engine::readImage(engine::FileSystem(log, engine::Folders::besideProgram(".")), path);
  }

  // The mean difference in green over a square of 16 pixels.
  static double change(const TextureStream& a, const TextureStream& b, IVec2 center) {
    double sum = 0;
    for (int i = 0; i < 256; ++i) {
      const IVec2 at = center + IVec2(i % 16 - 8, i / 16 - 8);
      sum += std::abs(a.at(at.x, at.y)[1] - b.at(at.x, at.y)[1]);
    }
    return sum / 256;
  }

  static auto failsWith(const char* text) {
    return testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(text));
  }

  TempDir folder;
  std::string output = folder.path() / "out.png";
  std::ostringstream terminal;
  CommandLog log{terminal};
};

TEST_F(FaceCommands, FaceEnlargesTheEyesOfARealPortraitInBothWays) {
  const TextureStream portrait = read(kPortrait);
  for (const FaceOptions& options :
       {FaceOptions{kPortrait, output, {"TF_EYE=100"}}, {kPortrait, output, {}, 5}}) {
    runFace(log, options);
    const TextureStream reshaped = read(output);
    ASSERT_EQ(reshaped.size, kPortraitSize);
    for (const Vec2 eye : {kPortraitLeftEye, kPortraitRightEye})
      EXPECT_GT(change(portrait, reshaped, eye), 8);
    for (const Vec2 still : {kPortraitNoseTip, kPortraitWall})
      EXPECT_LT(change(portrait, reshaped, still), 0.5);
  }
}

TEST_F(FaceCommands, CameraReplaysTheDrawnFaceWithLessGrainUntilAClick) {
  folder.write("plain.json", "{}");
  // No such device, whatever cameras this machine has.
  CameraHost host(log, {.size = {432, 768}, .platform = Platform::Windows, .camera = "9999"},
                  folder.path() / "plain.json");
  for (int frame = 0; frame < 4; ++frame) host.step(0.0333);
  const TextureStream smooth = host.draw().read();
  host.press({10, 10});
  host.step(0);
  host.step(0);
  const TextureStream grainy = host.draw().read();
  EXPECT_TRUE(grainy == read("comm:documents/noise/output0004.png"));

  // The wall is even, so what differs between neighbours is grain.
  const auto grain = [](TextureStream image) {
    const TextureStream before = image;
    std::rotate(image.bytes.begin(), image.bytes.begin() + 4, image.bytes.end());
    return change(before, image, {200, 220});
  };
  EXPECT_LT(grain(smooth), grain(grainy) / 2);
}

TEST_F(FaceCommands, CameraPlaysAnEffectOnARealPortraitInBothProfiles) {
  folder.write("eyes.json", R"({"reshape": {"TF_EYE": 100}})");
  const TextureStream portrait = read(kPortrait);
  for (const char* platform : {"windows", "android"}) {
    runCamera(log, {kPortrait, folder.path() / "eyes.json", platform, output, 2});
    const TextureStream shown = read(output);
    EXPECT_GT(change(portrait, shown, kPortraitLeftEye), 8) << platform;
    for (const Vec2 still : {kPortraitNoseTip, kPortraitWall})
      EXPECT_LT(change(portrait, shown, still), 4) << platform;
  }
}

TEST_F(FaceCommands, BadInputIsNamedAndNothingIsWritten) {
  for (const char* level : {"TF_EYE", "TF_EYE=big", "TF_EYE=1,2", "TF_EYE=500", "TF_EYES=5"}) {
    EXPECT_THAT([&] { runFace(log, {kPortrait, output, {level}}); }, failsWith("TF_EYE")) << level;
  }
  EXPECT_THAT([&] { runFace(log, {kPortrait, output, {}, NAN}); }, failsWith("--quad"));
  EXPECT_THAT([&] { runFace(log, {"none.png", output}); }, failsWith("none.png"));
  EXPECT_THAT([&] { runCamera(log, {.source = "none.mp4", .output = output}); }, failsWith("none.mp4"));
  EXPECT_THAT([&] { runCamera(log, {.source = "9999", .output = output}); }, failsWith("9999"));
  for (const char* platform : {"windows", "android"}) {
    EXPECT_THAT([&] { runCamera(log, {kPortrait, "none.json", platform, output}); }, failsWith("none.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace kelsa::test
