// What each module does to pixels.

#include <glm/glm.hpp>

#include "effects/pass.h"
#include "tests/effects/studio.h"

namespace kelsa::test {
namespace {

using engine::TextureStream;
using namespace std::string_literals;
using Pictures = Studio;

/// A pixel of a picture and its neighbours, from 0 to 1, with y down.
struct Spot {
  // Coordinates beyond the border are moved to the nearest pixel inside, as with textures clamped
  // to their edge. Alpha is dropped.
  [[nodiscard]] Vec3 at(int column, int row) const {
    const IVec2 inside = glm::clamp(IVec2(column, row), IVec2(0), image.size - 1);
    const Rgba pixel = pixelAt(image, inside.x, inside.y);
    return Vec3(pixel[0], pixel[1], pixel[2]) / 255.0F;
  }
  [[nodiscard]] Vec3 operator()(int right = 0, int down = 0) const { return at(x + right, y + down); }

  // A reference, so the picture must outlive the spot. compute() fills the members by position,
  // which fixes their order.
  const TextureStream& image;
  int x, y;
};

// The weights add up to 1, so white stays 1 and a grey keeps its level.
float luma(Vec3 c) {
  return 0.299F * c.r + 0.587F * c.g + 0.114F * c.b;
}

// Half way between the largest and the smallest channel, as in HSL: (0.2, 0.6, 0.4) gives 0.4.
float lightness(Vec3 c) {
  return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2;
}

// Each sum takes one side of the 3 by 3 neighbourhood from the other with weights 1, 2, 1. luma()
// is linear, so it can be applied once to the difference. A full step from black to white gives 4
// * 0.3 = 1.2, which compute() clamps to 1.
Vec3 sobel(Spot p) {
  const float across = luma(p(1, -1) + 2.0F * p(1, 0) + p(1, 1) - p(-1, -1) - 2.0F * p(-1, 0) - p(-1, 1));
  const float down = luma(p(-1, 1) + 2.0F * p(0, 1) + p(1, 1) - p(-1, -1) - 2.0F * p(0, -1) - p(1, -1));
  return Vec3(0.3F * std::hypot(across, down));
}

// The weights 1, 2, 1 in both directions add up to 16, so the division yields a blurred pixel. The
// difference from it is added 1.4 times; on a flat area it is zero and nothing changes.
Vec3 unsharp(Spot p) {
  const auto row = [&](int y) { return p(-1, y) + 2.0F * p(0, y) + p(1, y); };
  return p() + 1.4F * (p() - (row(-1) + 2.0F * row(0) + row(1)) / 16.0F);
}

// Averages the 2 by 2 block whose top left corner is (x, y), which is what one pixel of a picture
// at half size shows.
Vec3 halved(Spot p, int x, int y) {
  return (p.at(x, y) + p.at(x + 1, y) + p.at(x, y + 1) + p.at(x + 1, y + 1)) / 4.0F;
}

// Clamps before rounding, so formulas may leave the range from 0 to 1. The formula is a plain
// function pointer: a lambda passed here cannot capture anything.
TextureStream compute(const TextureStream& image, Vec3 (*formula)(Spot)) {
  return paintImage(image.size, [&](int x, int y) {
    const glm::ivec3 color = glm::round(glm::clamp(formula({image, x, y}), 0.0F, 1.0F) * 255.0F);
    return Rgba{color.r, color.g, color.b, 255};
  });
}

/// White where `lit(x, y)` holds, else black.
TextureStream drawing(IVec2 size, const std::function<bool(int, int)>& lit) {
  return paintImage(size, [&](int x, int y) { return lit(x, y) ? kWhite : kBlack; });
}

int red(const TextureStream& image, int x, int y) {
  return pixelAt(image, x, y)[0];
}

TEST_F(Pictures, FixedFormulasMatchTheProcessor) {
  // The formulas are written for the 48 by 36 picture, hence 47 - x and 35 - y for mirrored
  // places. Inverting by 25 percent is 0.25 * (1 - p) + 0.75 * p = 0.25 + 0.5 * p. An offset of
  // 3/48 reads three pixels to the right, so red is 0 from column 45 on. Half-size tiles are 24
  // columns wide in fourimg, where column 30 averages columns 12 and 13; siximg has tiles of 16
  // and shows the middle 32 columns.
  const struct {
    std::string module;
    Settings settings;
    Vec3 (*formula)(Spot);
  } cases[] = {
      {"posteffect/invert", {}, [](Spot p) { return 1.0F - p(); }},
      {"posteffect/invert", {{"blendFactor", 25.0}}, [](Spot p) { return 0.25F + 0.5F * p(); }},
      {"posteffect/hsladj", {{"hueAdj", 120.0}}, [](Spot p) { return Vec3(p().b, p().r, p().g); }},
      {"posteffect/hsladj", {{"hueAdj", -540.0}}, [](Spot p) { return 2 * lightness(p()) - p(); }},
      {"posteffect/hsladj", {{"satAdj", -50.0}}, [](Spot p) { return (p() + lightness(p())) / 2.0F; }},
      {"posteffect/hsladj",
       {{"satAdj", -100.0}, {"lumAdj", 50.0}},
       [](Spot p) { return Vec3(0.5F + lightness(p()) / 2); }},
      {"posteffect/hsladj", {{"lumAdj", -100.0}}, [](Spot) { return Vec3(0); }},
      {"posteffect/tunes", {}, [](Spot p) { return 1.0F - glm::abs(2 * luma(p()) - Vec3(0, 1, 2)); }},
      {"posteffect/laplacesharp",
       {{"sharpStrength", 20.0}},
       [](Spot p) { return 3.0F * p() - 0.5F * (p(-1, 0) + p(1, 0) + p(0, -1) + p(0, 1)); }},
      {"posteffect/rgbseperate",
       {{"OffsetR", Vec2(3.0 / 48, 0)}, {"ScaleB", Vec2(1, -1)}},
       [](Spot p) { return Vec3(p.x < 45 ? p(3, 0).r : 0, p().g, p.at(p.x, 35 - p.y).b); }},
      {"filter/addblendfilter",
       {{"MIX_TEXTURE", textureOf(solidImage({2, 2}, kRed))}},
       [](Spot p) { return 0.6F * p() + Vec3(0.4, 0, 0); }},
      {"filter/brightnessfilter", {{"BRIGHTNESS", -0.2}}, [](Spot p) { return p() - 0.2F; }},
      {"filter/colorinvertfilter", {}, [](Spot p) { return 1.0F - p(); }},
      {"filter/contrastfilter", {}, [](Spot p) { return 0.25F + 0.5F * p(); }},
      {"filter/rgb2gray", {}, [](Spot p) { return Vec3(luma(p())); }},
      {"filter/saturationfilter", {}, [](Spot p) { return 0.7F * p() + 0.3F * luma(p()); }},
      {"filter/thresholding", {}, [](Spot p) { return Vec3(luma(p()) >= 0.5F ? 1 : 0); }},
      {"filter/toning",
       {},
       [](Spot p) {
         // The red of the input plays no part. Black becomes 0.1175 in green, which is level 30.
         return p().g * Vec3(0.5198, 0, -0.1728) + p().b * Vec3(0.4801, 0.9337, 1.1728) + Vec3(0, 0.1175, 0);
       }},
      {"filter/sharpen", {}, unsharp},
      {"filter/sobel", {}, sobel},
      {"filter/fainted",
       {{"MAX_BIAS", 3.0 / 48}},
       [](Spot p) { return (p(-3, 0) + 2.0F * p() + p(3, 0)) / 4.0F; }},
      {"filter/fourimg", {}, [](Spot p) { return halved(p, p.x % 24 * 2, p.y % 18 * 2); }},
      {"filter/siximg", {}, [](Spot p) { return halved(p, 8 + p.x % 16 * 2, p.y % 18 * 2); }},
      {"filter/mirror", {}, [](Spot p) { return p.at(std::min(p.x, 47 - p.x), p.y); }},
      {"filter/twomirror", {}, [](Spot p) { return p.at(std::min(p.x, 47 - p.x), std::min(p.y, 35 - p.y)); }},
  };
  for (const auto& [module, settings, formula] : cases) {
    // The tolerance of 2 allows for rounding in the shader and in compute().
    EXPECT_LE(difference(through(module, settings), compute(picture, formula)), 2) << module;
  }
}

TEST_F(Pictures, NeutralValuesLeaveThePicture) {
  // Bloom's threshold of 2 lies above any brightness, so nothing glows, and a negative blurriness
  // acts like 0. COUNT is set to 2 for fainted and soulhit so that a zero amplitude is tested away
  // from the start of the animation.
  const std::pair<std::string, Settings> cases[] = {
      {"posteffect/alphachange", {}},
      {"posteffect/bloom", {{"LUMINACE_THRESHOLD", 2.0}}},
      {"posteffect/clipart", {}},
      {"posteffect/fastblur", {{"Blurriness", 0.0}}},
      {"posteffect/fastblur", {{"Blurriness", -9.0}}},
      {"posteffect/glyph", {}},
      {"posteffect/hsladj", {}},
      {"posteffect/invert", {{"blendFactor", 0.0}}},
      {"posteffect/laplacesharp", {}},
      {"posteffect/lut", {{"lutPath", "docs:lutpics/neutral.png"s}}},
      {"posteffect/radialblur", {}},
      {"posteffect/rgbseperate", {}},
      {"posteffect/tunes", {{"blendFactor", 0.0}}},
      {"filter/addblendfilter", {{"AlPHA", 0.0}}},
      {"filter/brightnessfilter", {}},
      {"filter/bulgedistortion", {{"SCALE", 0.0}}},
      {"filter/colorinvertfilter", {{"COUNT", 0.0}}},
      {"filter/contrastfilter", {{"CONTRAST", 1.0}}},
      {"filter/fainted", {{"MAX_BIAS", 0.0}, {"COUNT", 2.0}}},
      {"filter/mirror", {{"UNIFORM_SCALE", 1.0}}},
      {"filter/radialblur", {{"SPACE", 0.0}}},
      {"filter/rgb2gray", {{"COUNT", 0.0}}},
      {"filter/saturationfilter", {{"SATURATION", 1.0}}},
      {"filter/sharpen", {{"SHARPNESS", 0.0}}},
      {"filter/soulhit", {{"AMPLIFY_SCALE", 0.0}, {"COUNT", 2.0}}},
  };
  for (const auto& [module, settings] : cases) {
    // The lookup table's entries are rounded themselves.
    EXPECT_LE(difference(through(module, settings), picture), module == "posteffect/lut" ? 1 : 0) << module;
  }
}

TEST_F(Pictures, APassClearsItsTargetOnlyWhenItMayKeepSomeOfIt) {
  engine::RenderTargetEntity target(engine.graphics, {.size = {4, 4}});
  const struct {
    const char* material;
    bool cleared;
  } cases[] = {{"invert", false}, {"blendweight", true}, {"glyph", true}};
  for (const auto& [material, cleared] : cases) {
    // The target is filled with red, then the clear colour is changed without clearing. After
    // startPass(), red means that the old content stayed and zeros mean that it was cleared.
    // Nothing is drawn in between.
    target.setClearColor({1, 0, 0, 1});
    target.clearColor();
    target.setClearColor({0, 0, 0, 0});
    engine::RenderObjectEntity object(engine.graphics);
    object.PushMetadata(engine::PathMetadata{effectMaterial(material)});
    object.PushMetadata(engine::quadMesh(true));
    ASSERT_TRUE(object.CreateResource());
    startPass(object, target);
    EXPECT_EQ(pixelAt(target.read(), 1, 2), cleared ? (Rgba{0, 0, 0, 0}) : (Rgba{255, 0, 0, 255}))
        << material;
  }
}

TEST_F(Pictures, TheCounterMovesTheAnimatedFilters) {
  for (const char* module : {"filter/waterripple", "filter/fainted", "filter/soulhit"}) {
    const TextureStream first = through(module, {{"COUNT", 1.0}});
    EXPECT_GT(difference(first, picture), 30) << module;
    EXPECT_GT(difference(first, through(module, {{"COUNT", 2.0}})), 30) << module;
  }
}

TEST_F(Pictures, LensesEnlargeTheMiddle) {
  // A disc of radius 4 around the exact middle of a tall picture; with an even number of pixels
  // the middle lies between two of them, hence the halves.
  show(drawing({64, 96}, [](int x, int y) { return std::hypot(x - 31.5, y - 47.5) < 4; }));
  // Counts pixels at least half lit, so that soft rims do not inflate the area.
  const auto lit = [](const TextureStream& image) {
    return countPixels(image, [](Rgba c) { return c[0] > 127; });
  };
  const TextureStream bulged = through("filter/bulgedistortion");
  EXPECT_GT(lit(bulged), 2.5 * lit(picture));
  // Both places lie 6.5 pixels from the middle along one axis and 0.5 along the other, so a round
  // bulge gives them the same level.
  EXPECT_NEAR(red(bulged, 38, 47), red(bulged, 31, 54), 2) << "round on a tall picture";
  EXPECT_GT(lit(through("filter/stretchdistortion")), 2 * lit(picture));

  const TextureStream zoomed = through("posteffect/alphachange", {{"ALPHA_ZOOMSCALE", 2.0}});
  // Twice the scale is four times the area; 16 pixels allow for the rim.
  EXPECT_NEAR(lit(zoomed), 4 * lit(picture), 16);
  const TextureStream moved =
      through("posteffect/alphachange", {{"ALPHA_XYOFFSET", Vec2(0.25)}, {"ALPHA_ALPHAVALUE", 0.4}});
  // A quarter of the view is 16 columns and 24 rows, which moves the middle to about (48, 72).
  // Alpha is 0.4 * 255 = 102. Column 5 would come from column -11, outside the picture, and stays
  // transparent.
  EXPECT_EQ(pixelAt(moved, 48, 72), (Rgba{255, 255, 255, 102}));
  EXPECT_EQ(pixelAt(moved, 5, 72)[3], 0);
}

TEST_F(Pictures, RadialBlursSmearAlongTheRaysOnly) {
  const std::pair<std::string, Settings> cases[] = {{"posteffect/radialblur", {{"BlurScale", 100.0}}},
                                                    {"filter/radialblur", {}}};
  for (const auto& [module, settings] : cases) {
    // The borders between the quarters run through the middle, along the rays, so a radial smear
    // moves them little.
    show(drawing({96, 96}, [](int x, int y) { return (x < 48) != (y < 48); }));
    EXPECT_LE(difference(through(module, settings), picture), 40) << module;
    // This border crosses the rays instead: column 85, just inside the white band, must take in
    // some black.
    show(drawing({96, 96}, [](int x, int) { return x >= 84; }));
    EXPECT_LT(red(through(module, settings), 85, 48), 200) << module;
  }
}

TEST_F(Pictures, TheBlurKeepsBrightnessAndItsDirection) {
  // A white square over columns and rows 32 to 47.
  show(drawing({96, 96}, [](int x, int y) { return x / 16 == 2 && y / 16 == 2; }));
  const auto total = [](const TextureStream& image) {
    int sum = 0;
    // Four bytes make a pixel, so this adds up the red channel.
    for (std::size_t i = 0; i < image.bytes.size(); i += 4) sum += image.bytes[i];
    return sum;
  };
  const TextureStream both = through("posteffect/fastblur", {{"Blurriness", 10.0}});
  EXPECT_NEAR(total(both), total(picture), total(picture) / 50.0);
  for (int x = 40; x < 60; ++x)
    EXPECT_GE(red(both, x, 40), red(both, x + 1, 40)) << "a smooth slope at " << x;
  // Five pixels beyond the corner both ways: light gets here only when both directions are
  // blurred.
  EXPECT_GT(red(both, 52, 52), 10);

  const TextureStream upright = through("posteffect/fastblur", {{"Blurriness", 10.0}, {"Horizontal", false}});
  EXPECT_GT(red(upright, 40, 52), 40);
  // Column 48 touches the square's right side, so any sideways blur would light it.
  EXPECT_EQ(red(upright, 48, 40), 0);
}

TEST_F(Pictures, TransparentPixelsDoNotDarkenWhatIsSmearedOverThem) {
  // The left part is black with zero alpha. If the smear averaged colours without weighting them
  // by alpha, that black would darken the rim.
  show(paintImage({96, 96}, [](int x, int) { return x >= 72 ? kWhite : Rgba{}; }));
  const std::pair<std::string, Settings> cases[] = {{"posteffect/fastblur", {{"Blurriness", 12.0}}},
                                                    {"posteffect/radialblur", {{"BlurScale", 300.0}}},
                                                    {"filter/radialblur", {{"SPACE", 0.06}}},
                                                    {"filter/fainted", {}},
                                                    {"filter/soulhit", {{"COUNT", 2.0}}}};
  for (const auto& [module, settings] : cases) {
    const Rgba rim = pixelAt(through(module, settings), 75, 48);
    // The alpha must fall, or the smear has not reached this pixel and the check of its colour
    // would prove nothing.
    EXPECT_LT(rim[3], 215) << module;
    // Interpolation between two texels still mixes in a little black.
    EXPECT_GT(rim[0], 215) << module;
  }
}

TEST_F(Pictures, BloomGlowsAroundLightsAndMostlySideways) {
  show(paintImage({128, 128}, [](int x, int y) {
    return std::abs(x - 63.5) < 12 && std::abs(y - 63.5) < 12 ? Rgba{240, 235, 220, 255}
                                                              : Rgba{40, 40, 40, 255};
  }));
  const TextureStream glowing = through("posteffect/bloom");
  EXPECT_GT(red(glowing, 78, 64), 70);
  // Both places are equally far from the middle of the square, one sideways and one below.
  EXPECT_GT(red(glowing, 90, 64), red(glowing, 64, 90) + 5);
  EXPECT_EQ(red(glowing, 2, 2), 40);

  show(solidImage({128, 128}, {170, 170, 170, 255}));
  // A grey of 170 is about two thirds of full brightness and must stay below the module's own
  // threshold, leaving no glow at all.
  EXPECT_EQ(difference(through("posteffect/bloom"), picture), 0);
}

TEST_F(Pictures, DenoisingTakesGrainAndKeepsEdges) {
  // Grain of 8 levels up and down in a checkerboard, on an edge of 170 levels between columns 7
  // and 8.
  show(paintImage({16, 16}, [](int x, int y) {
    const int grey = (x < 8 ? 40 : 210) + ((x + y) % 2 == 0 ? 8 : -8);
    return Rgba{grey, grey, grey, 255};
  }));
  const TextureStream smooth = through("posteffect/pdenoise");
  // The outermost columns are left out. A tolerance of 1 at columns 7 and 8 shows that the two
  // sides are not mixed.
  for (int x = 1; x < 15; ++x) EXPECT_NEAR(red(smooth, x, 5), x < 8 ? 40 : 210, 1) << x;
}

TEST_F(Pictures, AntiAliasingRestoresTheLineBehindAStaircase) {
  for (const int run : {1, 2, 5, 8}) {
    for (const bool steep : {false, true}) {
      SCOPED_TRACE(testing::Message() << "run " << run << (steep ? ", steep" : ""));
      // The staircase of the line y = 8 + x / run - 0.5.
      show(drawing({64, 64}, [&](int x, int y) { return steep ? x >= 8 + y / run : y >= 8 + x / run; }));
      const TextureStream smooth = through("posteffect/mlaa");
      // Stays away from the ends of the line, where a stair may be cut off.
      for (int x = 16; x < 40; ++x) {
        for (int y = 0; y < 64; ++y) {
          double covered = 0;
          // Averages, over 100 thin columns, how much of the pixel lies below the ideal line. For
          // run 1 and column 16 the line falls from 23.5 to 24.5, so row 23 is covered by 1/8 and
          // row 24 by 7/8.
          for (int i = 0; i < 100; ++i)
            covered += std::clamp(y + 1 - (7.5 + (x + (i + 0.5) / 100) / run), 0.0, 1.0) / 100;
          // The power of 2.2 turns the stored level into linear light, where coverage is
          // proportional: 1/8 is stored as about level 99. For steep lines the coordinates are
          // swapped, so one formula serves both.
          ASSERT_NEAR(std::pow((steep ? red(smooth, y, x) : red(smooth, x, y)) / 255.0, 2.2), covered, 0.02)
              << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(Pictures, AntiAliasingLeavesCornersAndGradientsAndIgnoresEarlierEffects) {
  // Neighbours in the gradient differ by one or two levels, too little to count as an edge, while
  // the white square brings real edges with right angles.
  show(paintImage({64, 64}, [](int x, int y) {
    return x / 20 == 1 && y / 20 == 1 ? kWhite : Rgba{x, 2 * y, 0, 255};
  }));
  // Not used by name, but it must stay attached: the result has to match the plain picture, not
  // the inverted one.
  const Effect earlier = attach("posteffect/invert");
  EXPECT_LE(difference(through("posteffect/mlaa"), picture), 1);
}

TEST_F(Pictures, AntiAliasingLeavesAFlatColourAsItIs) {
  for (const int level : {1, 2, 5, 30, 99, 180, 254}) {
    show(solidImage({16, 16}, {level, 255 - level, level / 2, 255}));
    // No tolerance here: a pixel without an edge may not lose even one level on its way through
    // the passes.
    EXPECT_EQ(difference(through("posteffect/mlaa"), picture), 0) << level;
  }
}

TEST_F(Pictures, AntiAliasingWorksAtTheSizeOfAResize) {
  show(testCard({160, 160}));
  const TextureStream fresh = through("posteffect/mlaa");
  show(testCard({64, 64}));
  const Effect turned = attach("posteffect/mlaa");
  // Drawing at the small size first makes sure that whatever the passes set up for 64 by 64 exists
  // before the view grows.
  draw();
  show(testCard({160, 160}));
  EXPECT_EQ(difference(draw(), fresh), 0);
}

TEST_F(Pictures, TheLookupTableHasTheUsualLayoutAndSurvivesBadFiles) {
  // Spreads 0 to 63 over 0 to 255 with rounding: 1 becomes 286 / 63 = 4 and 63 becomes 255.
  const auto level = [](int index) { return (index * 255 + 31) / 63; };
  engine::writePng(paintImage({512, 512},
                              [&](int x, int y) {
                                // The table is 8 by 8 blocks of 64 by 64. Blue picks the block,
                                // red the column and green the row inside it: pixel (70, 130) is
                                // block 2 * 8 + 1 = 17, column 6, row 2. Writing block, column and
                                // row as red, green and blue therefore turns the channels round.
                                return Rgba{level(y / 64 * 8 + x / 64), level(x % 64), level(y % 64), 255};
                              }),
                   root.path() / "turn.png");
  // A readable picture, but too small to hold the 64 blocks, so it must be refused like a missing
  // file.
  engine::writePng(solidImage({64, 64}, kRed), root.path() / "small.png");
  const TextureStream turned = compute(picture, [](Spot p) { return Vec3(p().b, p().r, p().g); });

  const Effect lut = attach("posteffect/lut");
  EXPECT_GT(difference(draw(), picture), 20) << "the shipped table is a look";
  set(lut, {{"lutPath", "root:turn.png"s}});
  EXPECT_LE(difference(draw(), turned), 1);
  for (const std::string path : {"root:missing.png", "root:small.png"}) {
    set(lut, {{"lutPath", path}});
    draw();
    EXPECT_LE(difference(draw(), turned), 1);
    expectError(path);
  }

  // The same path now holds solid red, so a table remembered by its path would show the old
  // colours.
  engine::writePng(solidImage({512, 512}, kRed), root.path() / "turn.png");
  set(lut, {{"lutPath", "root:turn.png"s}});
  EXPECT_EQ(pixelAt(draw(), 3, 3), kRed) << "a path used before is read again";
}

TEST(LookupTable, WithoutItsFileItLeavesThePicture) {
  // Declared before the world that reads from it, so the folder is removed after the world is
  // gone.
  const TempDir empty;
  World world({.docs = empty.path()});
  installPostEffects(world.engine);
  world.resize({8, 8});
  // Nothing but the blue background is on the screen, so blue must come through the effect.
  world.engine.screen().setClearColor({0, 0, 1, 1});
  dorviknode::CameraNode camera(world.context);
  dorviknode::PostEffect lut(world.context);
  // The missing table is no reason for the creation to fail; it is reported as a single error.
  ASSERT_TRUE(lut.CreateResource(modulePath("posteffect/lut")));
  camera.AttachPostEffect(&lut);
  camera.Activate();
  EXPECT_EQ(pixelAt(drawScreen(world.engine), 4, 4), kBlue);
  EXPECT_THAT(world.log.errors, testing::ElementsAre(testing::HasSubstr("docs:lutpics/lut.png")));
}

}  // namespace
}  // namespace kelsa::test
