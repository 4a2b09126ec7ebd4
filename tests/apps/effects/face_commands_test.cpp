/*
 * Runs the face and camera commands on a real portrait and measures the pictures they produce.
 * change() tells regions that moved from regions that stayed, while pasted(), Brightness and
 * eyeGrowth() put the portrait into views of other shapes and measure by image matching how far an
 * eye has grown. Runs write to the same `output`, so a result must be read before the next run
 * replaces it.
 */
#include <sstream>

#include "apps/effects/camera_host.h"
#include "apps/effects/face_command.h"
#include "tests/support/pixels.h"
#include "tests/support/portrait.h"
#include "tests/support/temp_dir.h"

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
      // Both offsets run from -8 to 7: i = 0 is the corner (-8, -8) and i = 255 is (7, 7). The
      // centre must therefore lie at least 8 pixels from the left and top edges.
      const IVec2 at = center + IVec2(i % 16 - 8, i / 16 - 8);
      sum += std::abs(a.at(at.x, at.y)[1] - b.at(at.x, at.y)[1]);
    }
    return sum / 256;
  }

  // The portrait `scale` times its size, with its top-left corner at `corner` of a view, whose rest repeats
  // its edges. Written to a file.
  std::string pasted(const TextureStream& portrait, IVec2 view, IVec2 corner, float scale) {
    TextureStream image(view, portrait.format);
    for (int y = 0; y < view.y; ++y) {
      for (int x = 0; x < view.x; ++x) {
        // Pixel centres lie at half coordinates, so 0.5 is added before scaling and taken off
        // after it. With the corner (0, 280) and scale 1.40625, view pixel (0, 280) maps to 0.5 /
        // 1.40625 - 0.5, about -0.14, which sample() clamps to the edge.
        const Vec2 from = (Vec2(x, y) + 0.5F - Vec2(corner)) / scale - 0.5F;
        for (int channel = 0; channel < 4; ++channel) {
          image.at(x, y)[channel] = static_cast<std::uint8_t>(std::lround(sample(portrait, from, channel)));
        }
      }
    }
    // The name is fixed, so a second call replaces the picture of the first.
    const std::string path = folder.path() / "pasted.png";
    engine::writePng(image, path);
    return path;
  }

  /// Bilinear, with the edges repeated.
  static float sample(const TextureStream& image, Vec2 at, int channel) {
    // Stopping at size - 2 keeps the neighbour at low + 1 inside the image, which must be at least
    // 2 pixels each way. At x = -3, low is 0 and t clamps to 0, which gives the edge pixel.
    const IVec2 low = glm::clamp(IVec2(glm::floor(at)), IVec2(0), image.size - 2);
    const Vec2 t = glm::clamp(at - Vec2(low), 0.0F, 1.0F);
    const auto value = [&](int dx, int dy) { return float(image.at(low.x + dx, low.y + dy)[channel]); };
    return glm::mix(glm::mix(value(0, 0), value(1, 0), t.x), glm::mix(value(0, 1), value(1, 1), t.x), t.y);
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
  // The first run sets a level; the second has no levels and uses the fourth option instead, which
  // the error test below knows as --quad.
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

// The sum of red, green and blue, for quick lookups between the pixels.
struct Brightness {
  explicit Brightness(const TextureStream& image) : size(image.size) {
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x)
        values.push_back(float(image.at(x, y)[0] + image.at(x, y)[1] + image.at(x, y)[2]));
    }
  }

  [[nodiscard]] float operator()(float x, float y) const {
    const int left = std::clamp(int(std::floor(x)), 0, size.x - 2),
              top = std::clamp(int(std::floor(y)), 0, size.y - 2);
    const float tx = std::clamp(x - float(left), 0.0F, 1.0F), ty = std::clamp(y - float(top), 0.0F, 1.0F);
    // row[1] is the pixel to the right and row[size.x] the one below. The clamps above keep all
    // four pixels inside `values`.
    const float* row = &values[std::size_t(top) * size.x + left];
    const float upper = row[0] + tx * (row[1] - row[0]),
                lower = row[size.x] + tx * (row[size.x + 1] - row[size.x]);
    return upper + ty * (lower - upper);
  }

  IVec2 size;
  std::vector<float> values;
};

// How much the eye about `eye` has grown across and down: the scales (and a small shift) of the picture
// before that best match the eye after, searched from coarse to fine over a window `size` times 29 x 17
// pixels. Key points play no part.
Vec2 eyeGrowth(const Brightness& original, const Brightness& reshaped, Vec2 eye, float size) {
  // The 29 x 17 = 493 samples of the reshaped picture are read once, as mismatch() goes over them
  // thousands of times.
  std::vector<std::pair<Vec2, float>> window;
  for (int y = -8; y <= 8; ++y) {
    for (int x = -14; x <= 14; ++x) {
      const Vec2 step = size * Vec2(x, y);
      window.emplace_back(step, reshaped(eye.x + step.x, eye.y + step.y));
    }
  }
  const auto mismatch = [&](Vec4 fit) {  // Scale across and down, then shift.
    float sum = 0;
    for (const auto& [step, value] : window) {
      // The fit is applied backwards: a point at `step` after reshaping came from (step - shift) /
      // scale. With scale 1.25 and no shift, step 10 is compared with the original at 8.
      sum += std::pow(
          value - original(eye.x + (step.x - fit[2]) / fit[0], eye.y + (step.y - fit[3]) / fit[1]), 2.0F);
    }
    return sum;
  };
  Vec4 best(1, 1, 0, 0);
  // Each round halves the steps, from 0.08 in scale and 1 pixel in shift down to 0.005 and 1/16
  // pixel. With two steps each way, a scale can move at most 0.31 from 1 over the five rounds.
  // Larger growth cannot be measured, and the division by the scale never meets zero.
  for (const float fine : {1.0F, 0.5F, 0.25F, 0.125F, 0.0625F}) {
    // `around` stays fixed for the round, so that the grid does not shift when `best` changes.
    const Vec4 around = best, steps(0.08F * fine, 0.08F * fine, fine, fine);
    float least = mismatch(best);
    for (int i = 0; i < 625; ++i) {
      // Reads i as four digits in base 5, each less 2, to try five values for each of the four
      // numbers. i = 0 gives -2 for all, and i = 312 gives 0 for all, the centre itself.
      const Vec4 fit = around + steps * (Vec4(i % 5, i / 5 % 5, i / 25 % 5, i / 125) - 2.0F);
      if (const float cost = mismatch(fit); cost < least) least = cost, best = fit;
    }
  }
  return Vec2(best) - 1.0F;
}

// A phone holds its camera upright, so the tall views matter most. The astronaut's face is 44 pixels from eye
// to eye, while the rows of the grid stand 12.6 and 17.8 pixels apart in the tall views.
TEST_F(FaceCommands, EyesGrowAsMuchAcrossAsDownInEveryView) {
  const TextureStream portrait = read(kPortrait);
  // The corners centre the portrait in the tall views: (910 - 512) / 2 = 199 and (1280 - 720) / 2
  // = 280. The plain portrait at 100 must stay first, because the later runs at 100 are compared
  // with it.
  const struct {
    IVec2 view;
    IVec2 corner;
    float scale;
    const char* level;
  } kRuns[] = {{kPortraitSize, {0, 0}, 1, "TF_EYE=100"},
               {{512, 910}, {0, 199}, 1, "TF_EYE=100"},
               {{720, 1280}, {0, 280}, 720.0F / 512, "TF_EYE=100"},
               {{512, 910}, {0, 199}, 1, "TF_EYE=-100"}};
  std::vector<Vec2> square;  // Of each eye.
  for (const auto& [view, corner, scale, level] : kRuns) {
    SCOPED_TRACE(testing::PrintToString(view) + " " + level);
    const std::string input = pasted(portrait, view, corner, scale);
    const Brightness before(read(input));
    runFace(log, {input, output, {level}});
    const Brightness after(read(output));
    for (int i = 0; const Vec2 eye : {kPortraitLeftEye, kPortraitRightEye}) {
      // Maps the eye into the view by the inverse of the formula in pasted(). At scale 1 the
      // halves cancel, and the eye just moves by the corner.
      const Vec2 growth = eyeGrowth(before, after, Vec2(corner) + (eye + 0.5F) * scale - 0.5F, scale);
      const float most = std::max(std::abs(growth.x), std::abs(growth.y));
      // The two directions may differ by a tenth of the larger: if one is 0.20, the other must be
      // at least 0.18.
      EXPECT_NEAR(growth.x, growth.y, 0.1 * most) << "eye " << i;
      // True only in the first run, which adds one entry per eye; from then on square[i] is the
      // reference for the same eye.
      if (square.size() < 2) {
        EXPECT_GT(growth.x, 0.12F) << "eye " << i;
        square.push_back(growth);
      } else if (level == std::string("TF_EYE=100")) {
        for (const int axis : {0, 1})
          EXPECT_NEAR(growth[axis], square[i][axis], 0.1 * square[i][axis]) << "eye " << i;
      } else {
        EXPECT_LT(growth.x, -0.08F) << "eye " << i;
      }
      ++i;
    }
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
  // These steps pass no time, and the picture after the click must equal the file exactly.
  host.step(0);
  host.step(0);
  const TextureStream grainy = host.draw().read();
  EXPECT_TRUE(grainy == read("comm:documents/noise/output0004.png"));

  // The wall is even, so what differs between neighbours is grain.
  const auto grain = [](TextureStream image) {
    const TextureStream before = image;
    // Four bytes are one pixel, so each pixel is now compared with its right neighbour. A row's
    // last pixel gets the first of the next row, but the square covers x = 192 to 207, away from
    // the row ends.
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
    // The limit is looser than the 0.5 for the face command, yet half of what the eye must exceed.
    for (const Vec2 still : {kPortraitNoseTip, kPortraitWall})
      EXPECT_LT(change(portrait, shown, still), 4) << platform;
  }
}

TEST_F(FaceCommands, BadInputIsNamedAndNothingIsWritten) {
  // In turn: no value, no number, two numbers, a level out of range and an unknown name. "TF_EYES"
  // contains "TF_EYE", so one expected text fits all five.
  for (const char* level : {"TF_EYE", "TF_EYE=big", "TF_EYE=1,2", "TF_EYE=500", "TF_EYES=5"}) {
    EXPECT_THAT([&] { runFace(log, {kPortrait, output, {level}}); }, failsWith("TF_EYE")) << level;
  }
  // NaN makes every ordered comparison false, so a check for "too small or too large" alone would
  // let it through.
  EXPECT_THAT([&] { runFace(log, {kPortrait, output, {}, NAN}); }, failsWith("--quad"));
  EXPECT_THAT([&] { runFace(log, {"none.png", output}); }, failsWith("none.png"));
  EXPECT_THAT([&] { runCamera(log, {.source = "none.mp4", .output = output}); }, failsWith("none.mp4"));
  EXPECT_THAT([&] { runCamera(log, {.source = "9999", .output = output}); }, failsWith("9999"));
  for (const char* platform : {"windows", "android"}) {
    // The portrait is a valid source, so the missing effect file is the one that must be named.
    EXPECT_THAT([&] { runCamera(log, {kPortrait, "none.json", platform, output}); }, failsWith("none.json"));
  }
  EXPECT_FALSE(std::filesystem::exists(output));
}

}  // namespace
}  // namespace kelsa::test
