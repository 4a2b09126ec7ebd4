/*
 * Draws texts, discs and points on a small screen and measures them, either in their vertex and
 * index streams or as the box of lit pixels in one colour channel. Inks are pure red, green or
 * blue, so that a face, its outline and its shadow can be measured apart although they overlap.
 * The fixture expects an empty error log when it is destroyed, so a test that provokes an error
 * must take it out first.
 */
#include "framework/nodes/circle_render.h"
#include "framework/nodes/dorviknode.h"
#include "framework/nodes/point_render.h"
#include "framework/sprites/base_text_node.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using namespace test;
using namespace dorviknode;
using engine::ShaderEntity::ATTRIBUTE_POSITION;

constexpr char kFont[] = "docs:font/sans.ttf";
constexpr char kTable[] = "docs:font/sdf.json";
constexpr char kCircle[] = "comm:documents/material/circle.material";
constexpr Vec4 kRedInk{1, 0, 0, 1}, kGreenInk{0, 1, 0, 1}, kBlueInk{0, 0, 1, 1};

/// The screen has 128 x 128 pixels at a global scale of 2.
struct DrawnNodesTest : testing::Test {
  DrawnNodesTest() {
    world.context.basedefine.designwidth = 64;
    world.start({128, 128});
  }
  ~DrawnNodesTest() override { EXPECT_THAT(world.log.errors, testing::IsEmpty()); }

  /// Around the pixels in which one channel is more than half on.
  Rect shown(int channel) {
    return boundsOfPixels(drawScreen(world.engine), [&](Rgba pixel) { return pixel[channel] > 127; });
  }

  static Vec2 vertex(const RenderNode& node, int i) {
    return node.GetVertexStream()->get(ATTRIBUTE_POSITION, i);
  }
  static std::size_t quads(const RenderNode& node) { return node.GetVertexStream()->size() / 4; }

  World world;
};

MATCHER_P2(IsAround, inner, margin, "") {
  return glm::distance(arg.min, inner.min - Vec2(margin)) < 1.5 &&
         glm::distance(arg.max, inner.max + Vec2(margin)) < 1.5;
}

TEST_F(DrawnNodesTest, ATextSkipsBlanksAndEndsWithTheGlyphThatReachesItsWidth) {
  TextNode text(world.context, kFont);
  text.SetLocalScale(5);
  text.CreateResource("H", 40, {}, 10);
  // With a width of 10 the single H leaves no vertex stream at all, yet the size still follows the
  // scale.
  EXPECT_EQ(text.GetVertexStream(), nullptr);
  EXPECT_EQ(text.GetSize(), Vec3(5));

  text.CreateResource("H H", 40, {}, 1000, 7);
  // The blank takes no quad, so three characters give two quads of two triangles.
  EXPECT_THAT(*text.GetIndexStream(), testing::ElementsAre(0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7));
  // The left edge is placed as if there were no spacing, so the two gaps of 7 before the last H
  // push the right edge out by 14.
  EXPECT_EQ(vertex(text, 0).x + vertex(text, 6).x, 14) << "centred without its spacing";
  EXPECT_NEAR(vertex(text, 1).y, -20, 1);
  EXPECT_EQ(text.render->passes().size(), 1U);

  const float width = vertex(text, 2).x - vertex(text, 0).x;
  // At exactly twice the quad width the second H reaches the limit and is the last. One unit more
  // leaves it short, so a third is added.
  for (const auto& [max_width, count] : {std::pair{2 * width, 2U}, {2 * width + 1, 3U}}) {
    text.CreateResource("HHHH", 40, {}, max_width);
    EXPECT_EQ(quads(text), count);
  }
  text.SetLocalScale(2);
  text.SetLocalScale(3);
  // The second call multiplies what the first one left, 2 * 3 = 6; the 5 from the start no longer
  // counts.
  EXPECT_EQ(text.GetLocalScale(), Vec3(6));

  EXPECT_THROW(text.SetLayerFix({}), std::logic_error);
  text.SetLayer(2);
  EXPECT_EQ(text.GetBindBox(), (Box{{1, -900, 1}, {1, -1000, 1}}));
  text.SetLayerFix({0, 0, 100}, 2);
  EXPECT_EQ(text.GetBindBox(), (Box{{1, -500, 1}, {1, -550, 1}}));
}

TEST_F(DrawnNodesTest, ATextStandsUprightInsideItsOutline) {
  TextNode text(world.context, kFont);
  text.CreateResource("T", 100, kRedInk, 1000, 0, false, false, 6, kGreenInk);
  // Clearing must not take away what is already on the screen: the face is still measured below.
  text.Clear();
  const Rect face = shown(0);
  EXPECT_NEAR(face.max.y - face.min.y, 36, 1);
  EXPECT_THAT(shown(1), IsAround(face, 3.0F));
  const auto screen = drawScreen(world.engine);
  const IVec2 left(face.min.x + 2, face.min.y + 2);
  // Rows count from the top. Near the upper left corner lies the bar of the T, and 30 rows lower
  // there is nothing beside its stem; upside down it would be the other way round.
  EXPECT_EQ(pixelAt(screen, left.x, left.y), kRed);
  EXPECT_EQ(pixelAt(screen, left.x, left.y + 30), kBlack);
}

TEST_F(DrawnNodesTest, AnSdfTextHasAnOutlineAndAShadowBehindIt) {
  SDFTextNode text(world.context, kTable);
  text.SetLocalPosition(-0.2F, -0.3F, 0);
  text.SetTextColor(kRedInk);
  text.CreateResource("T");
  EXPECT_EQ(text.render->passes().size(), 1U);
  EXPECT_EQ(text.GetSize(), Vec3(10));
  const Rect face = shown(0);
  EXPECT_NEAR(face.max.y - face.min.y, 37, 1.5);

  text.SetOutlineParams(3, kGreenInk);
  text.SetShadowParams({12, -12}, kBlueInk);
  text.CreateResource("T");
  // The red box must stay the same, so neither outline nor shadow may shift the face or cover its
  // edges.
  EXPECT_EQ(shown(0), face);
  EXPECT_THAT(shown(1), IsAround(face, 3.0F));
  // The shadow offset has y up while picture rows run down, so (12, -12) moves the box right and
  // down, towards larger values on both axes.
  EXPECT_LT(glm::distance(shown(2).max, face.max + 13.0F), 1.5);
}

TEST_F(DrawnNodesTest, SpriteTextsAreCentredInDesignPixelsAndShareOneDraw) {
  BaseTextNode text(world.context);
  text.CreateResource("HH", 20, {255, 0, 0, 255}, kFont, 100);
  EXPECT_EQ(text.GetSize(), Vec3(2));
  const Rect face = shown(0);
  EXPECT_NEAR(face.max.y - face.min.y, 29, 1);
  EXPECT_LT(glm::distance((face.min + face.max) * 0.5F, Vec2(64)), 2);

  BaseTextNode other(world.context);
  other.CreateResource("HH", 20, {0, 255, 0, 255}, kFont, 10);
  EXPECT_EQ(quads(other), 1U);
  text.SetLayer(2);
  other.SetLayer(3);
  // The counter runs on from frame to frame, so only the difference over one drawn frame tells
  // that both texts went out together.
  const auto before = world.engine.renderer.pipeline.drawCount();
  EXPECT_EQ(shown(0), face);
  EXPECT_EQ(world.engine.renderer.pipeline.drawCount() - before, 1U);
  EXPECT_EQ(countPixels(drawScreen(world.engine), [](Rgba pixel) { return pixel == kGreen; }), 0);

  basetextnode_new::BaseTextNode lower(world.context);
  lower.CreateResource("HH", 20, {0, 0, 255, 255}, kFont, 100);
  EXPECT_EQ(shown(2).max, Vec2(face.max.x, 84));
  lower.SetLocalRotation(0.5F);
  // The rotation of 0.5 acts as a half turn about the middle row 64: the edge at 84 comes to 128 -
  // 84 = 44.
  EXPECT_EQ(shown(2).min.y, 44);
}

TEST_F(DrawnNodesTest, ADiscIsAFanAroundTheOriginWhereverItsHubIs) {
  CircleNode disc(world.context);
  ASSERT_TRUE(disc.CreateResource({0.5F, 0}, 1, 4, kCircle));
  // Vertex 0 is the hub and 1 to 4 are the rim; the last index returns to 1 to close the fan. The
  // rim starts at the left and goes on in quarter turns, unmoved by the hub at x = 0.5.
  EXPECT_THAT(*disc.GetIndexStream(), testing::ElementsAre(0, 1, 2, 3, 4, 1));
  const Vec2 expected[] = {{0.5F, 0}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  for (int i = 0; i < 5; ++i) EXPECT_LT(glm::distance(vertex(disc, i), expected[i]), 1e-6) << i;

  // The main camera sees tan(30 degrees) to each side, so this radius is 32 pixels.
  ASSERT_TRUE(disc.CreateResource({0.1F, 0}, 0.2887F, 64, kCircle));
  EXPECT_THAT(shown(0), IsAround(Rect{{64, 64}, {64, 64}}, 31.5F));
  // The box alone would also fit a ring. The count is the area of a filled disc, pi * 31.5 * 31.5
  // = 3117.
  EXPECT_NEAR(countPixels(drawScreen(world.engine), [](Rgba p) { return p[0] > 127; }), 3117, 30);

  EXPECT_FALSE(disc.CreateResource({}, 1, -1, kCircle));
  // Taking the expected error out of the log keeps the check in the fixture's destructor
  // satisfied.
  EXPECT_EQ(std::exchange(world.log.errors, {}).size(), 1U);
}

TEST_F(DrawnNodesTest, OfTheEarlierFormsOnlyThePointsDraw) {
  const CircleRender circle(world.context, {}, 8, kCircle);
  PointRender points(world.context, 5, kRedInk);
  points.Update(std::array{Vec2(0.5F, 0.5F)});
  // Points are given from -1 to 1 with y up: x is (0.5 + 1) * 64 = 96 and y is (1 - 0.5) * 64 =
  // 32. The circle is red-free here, since nothing else widens the box.
  EXPECT_THAT(shown(0), IsAround(Rect{{96, 32}, {96, 32}}, 1.5F));
  points.SetShow(false);
  EXPECT_EQ(drawScreen(world.engine), solidImage({128, 128}, kBlack));
}

}  // namespace
}  // namespace kelsa
