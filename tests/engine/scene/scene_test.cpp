/*
 * Draws small scenes and checks single pixels, pixel counts and draw calls, along with the
 * transforms, cameras and grids behind them. The fixture writes a few PNG files into the world's
 * root, sprite turns them into nodes, and draw returns the rendered screen as an image. Tests that
 * draw call world.start first; those on transforms, camera maths and Tesslate need no window.
 * Image rows count from the top while y in the scene points up, so expected pixel rows run against
 * scene positions.
 */
#include <deque>

#include "engine/scene/bind_rect_component.h"
#include "framework/nodes/camera_node.h"
#include "framework/nodes/defiend.h"
#include "framework/nodes/node_utility.h"
#include "framework/nodes/point_node.h"
#include "framework/sprites/base_image_node.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::dorviknode {
namespace {

using namespace test;
using namespace engine::ShaderEntity;
using testing::ElementsAre;

MATCHER_P(IsNear, expected, "") {
  return glm::distance(arg, expected) < 1e-4F;
}

class Scene : public testing::Test {
 protected:
  Scene() {
    // A window 64 wide shows sprites at one pixel per unit; other widths scale them by width / 64.
    context.basedefine.designwidth = 64;
    save("red", solidImage({20, 20}, kRed));
    save("green", solidImage({20, 20}, kGreen));
    // Three colours in a layout without symmetry, so that a flip or a turn shows in the pixels.
    save("flag", paintImage({20, 10}, [](int x, int y) { return y >= 5 ? kBlue : x < 10 ? kRed : kGreen; }));
  }

  void save(const std::string& name, const engine::TextureStream& image) {
    engine::writePng(image, world.root.path() / (name + ".png"));
  }

  // Returns a reference into the deque, which stays valid when more sprites are added at the end.
  // Lower layers are in front.
  BaseImageNode& sprite(const std::string& name, int layer = 1) {
    BaseImageNode& node = sprites.emplace_back(context);
    EXPECT_TRUE(node.CreateResource("root:" + name + ".png"));
    node.SetLayer(layer);
    return node;
  }

  engine::TextureStream draw() { return drawScreen(world.engine); }
  int litPixels() {
    return countPixels(draw(), [](Rgba color) { return color != kBlack; });
  }

  World world;
  Context& context = world.context;
  // Declared after the world so that the nodes are destroyed before the context they use.
  std::deque<BaseImageNode> sprites;
};

TEST_F(Scene, ASpriteCoversItsSizeInPixelsUpright) {
  world.start({64, 48});
  Vec3 position(10, 4, 5);
  sprite("flag").SetLocalPosition(position);
  // SetLocalPosition of a sprite clears z in the caller's own vector, as depth comes from the
  // layer.
  EXPECT_EQ(position, Vec3(10, 4, 0));
  const auto image = draw();
  // 20 x 10 pixels. The centre falls at x = 32 + 10 and y = 24 - 4, so the sprite covers columns
  // 32 to 51 and rows 15 to 24.
  EXPECT_EQ(litPixels(), 200);
  EXPECT_EQ(pixelAt(image, 32, 15), kRed);
  EXPECT_EQ(pixelAt(image, 51, 15), kGreen);
  EXPECT_EQ(pixelAt(image, 32, 24), kBlue);

  // Without an argument this is half a turn: the red of the top left corner arrives at the bottom
  // right.
  sprites[0].SetLocalRotation();
  EXPECT_EQ(pixelAt(draw(), 51, 24), kRed);
  sprites.clear();
  EXPECT_EQ(litPixels(), 0);
}

TEST_F(Scene, AMagnifiedEdgeHasNoDarkFringe) {
  world.start({64, 64});
  save("white", solidImage({64, 64}, kWhite));
  // The clear pixels around the dot are black. Enlarged with filtering, their black would mix into
  // the edge and darken the white behind, unless colours are weighted by alpha.
  save("dot", paintImage({3, 3}, [](int x, int y) { return x == 1 && y == 1 ? kWhite : Rgba{0, 0, 0, 0}; }));
  sprite("white", 2);
  sprite("dot").SetLocalScale(15.0F);
  EXPECT_EQ(countPixels(draw(), [](Rgba color) { return color[0] < 253; }), 0);
}

TEST_F(Scene, LayersHoldAtEveryScale) {
  world.start({64, 64});
  // A sprite's scale also reaches its z, so a large or tiny one could slip past its neighbour's
  // layer. The smallest red here is 20 * 0.2 * 26 / 64, about 1.6 pixels wide, and still covers
  // the sampled centre.
  for (const int width : {26, 64, 128}) {
    for (const float scale : {0.2F, 1.0F, 30.0F}) {
      world.resize({width, 64});
      sprites.clear();
      sprite("red", 3).SetLocalScale(scale);
      sprite("green", 4).SetLocalScale(1.0F / scale);
      EXPECT_EQ(pixelAt(draw(), width / 2, 32), kRed) << width << " " << scale;
    }
  }
}

TEST_F(Scene, WithinALayerTheLowerNodeIsInFront) {
  world.start({64, 64});
  for (const auto& [name, y] : {std::pair("red", -100.0F), std::pair("green", 100.0F)}) {
    DrawLayer layer;
    engine::RenderComponent& render = *sprite(name).render;
    NodeUtils::SetLayer(render, layer, 3);
    NodeUtils::SetLayerFix(render, layer, {0, y, 0});
    // Layer 3 starts at -30000 and twice the height is taken off: red at y = -100 gets -29800,
    // green at 100 gets -30200. The larger value is in front. The sprites themselves stay at the
    // centre, so both cover the pixel read below.
    EXPECT_EQ(render.GetBindBox().min, Vec3(1, 1, -30000 - 2 * y));
  }
  EXPECT_EQ(pixelAt(draw(), 32, 32), kRed);
}

// Turned children under a parent that is squeezed in x only need their full world matrix, so a
// batch that took position, rotation and scale apart would show a difference.
TEST_F(Scene, BatchingSavesCallsAndChangesNoPixel) {
  world.start({64, 64});
  TransNode parent(context);
  parent.SetLocalScale(0.5F, 1.0F, 1.0F);
  for (int i = 0; i < 12; ++i) {
    BaseImageNode& node = sprite(i < 8 ? "flag" : "green");
    node.SetLocalPosition(Vec3(i * 8 - 44, i * 4 - 24, 0));
    node.SetLocalRotation(static_cast<float>(i) * glm::radians(90.0F));
    parent.AttachNode(node);
  }
  const engine::Pipeline& pipeline = world.engine.renderer.pipeline;
  const auto batched = draw();
  EXPECT_EQ(pipeline.drawCount(), 2U);
  world.engine.dynamic_batching = false;
  const auto single = draw();
  // The count runs on over both draws: 2 batched calls, one for each texture, and then 12 single
  // ones.
  EXPECT_EQ(pipeline.drawCount(), 14U);
  EXPECT_THAT(batched.bytes, testing::Pointwise(testing::DoubleNear(2), single.bytes));
  // Two blank screens would match as well, so some sprites must really be visible.
  EXPECT_GT(litPixels(), 500);
}

// The window factor 96 / 64 = 1.5 is unknown when the sprite is made and is applied at the first
// show: 20 * 2 * 1.5 = 60. A scale set afterwards is taken as it is, 20 * 0.5 = 10, and showing
// again does not multiply it once more.
TEST_F(Scene, ASpriteMadeBeforeTheWindowRescalesAtItsFirstShowOnly) {
  BaseImageNode& early = sprite("flag");
  early.SetLocalScale(2.0F);
  world.start({96, 64});
  early.SetShow(true);
  EXPECT_EQ(early.GetLocalScale(), Vec3(60, 30, 3));
  early.SetLocalScale(0.5F);
  early.SetShow(true);
  EXPECT_EQ(early.GetLocalScale(), Vec3(10, 5, 0.5));

  BaseImageNode empty(context);
  empty.SetShow(false);
  empty.SetShow(true);
  // A node without a resource has nothing to show and stays hidden.
  EXPECT_FALSE(empty.isshow);
}

TEST_F(Scene, AnOffscreenCameraDrawsOnlyItsSequenceAndBeforeTheMainOne) {
  world.start({64, 64});
  CameraNode offscreen(context, IVec2(20, 10));
  // The camera and the flag share sequence -1, which keeps the flag off the main screen. It also
  // runs before the main camera, so the quad below samples a target that is already filled in this
  // frame.
  offscreen.SetSequence(-1);
  const auto target = offscreen.CreateRenderTarget();
  offscreen.Activate();
  sprite("flag").SetSequence(-1);
  QuadNode blit(context);
  ASSERT_TRUE(blit.CreateResource(defiend::blit_material_path, true));
  blit.SetParameter(TEXTURE_DIFFUSE, target->GetAttachment());

  const auto image = draw();
  EXPECT_THAT((std::array{pixelAt(image, 2, 2), pixelAt(image, 61, 2), pixelAt(image, 32, 61)}),
              ElementsAre(kRed, kGreen, kBlue));
  offscreen.EraseLayerMask(engine::kDefaultLayerMask);
  // With no layer left to draw, the target holds just its clear colour, transparent black, and the
  // quad copies that.
  EXPECT_EQ(pixelAt(draw(), 2, 2), (Rgba{0, 0, 0, 0}));
}

TEST_F(Scene, WorldObjectsAreCulledByTheirBoxAndSortedByDistance) {
  world.start({64, 64});
  for (const auto& [name, z] : {std::pair("red", 0.0F), std::pair("green", -1.0F)}) {
    BaseImageNode& node = sprites.emplace_back(context);
    ASSERT_TRUE(
        node.CreateResource(std::string("root:") + name + ".png", false, context.basedefine.spritematerial));
    // Called through TransNode because the sprite's own version drops z, which here decides what
    // is in front.
    node.TransNode::SetLocalPosition(0, 0, z);
  }
  EXPECT_EQ(pixelAt(draw(), 32, 32), kRed);
  // The box no longer matches where the sprite is drawn. That has no effect until culling is
  // turned on; then red is skipped and green behind it appears.
  sprites[0].SetBindBox({{50, 0, 0}, {51, 1, 0.1}});
  EXPECT_EQ(pixelAt(draw(), 32, 32), kRed);
  sprites[0].SetCull(true);
  EXPECT_EQ(pixelAt(draw(), 32, 32), kGreen);
}

// The lens opens 90 degrees with the near plane at 1, so that plane is 1 wide to each side. A pick
// at the right border therefore starts at x = 1 and z = 5 - 1 = 4. The second box lies behind the
// camera.
TEST_F(Scene, ACameraFollowsItsNodeAndPicksThroughItsLens) {
  CameraNode camera(context, IVec2(100, 100));
  camera.CreatePerspectiveProjection(glm::radians(90.0F), 1, 1, 10);
  camera.LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(camera.Recalculate());
  EXPECT_THAT(camera.GetWorldPosition(), IsNear(Vec3(0, 0, 5)));
  EXPECT_THAT(camera.PickRay({1, 0}).origin, IsNear(Vec3(1, 0, 4)));
  EXPECT_TRUE(camera.isVisible({Vec3(-1), Vec3(1)}));
  EXPECT_FALSE(camera.isVisible({{-1, -1, 6}, {1, 1, 7}}));

  camera.SetLocalRotation(glm::angleAxis(glm::radians(90.0F), Vec3(0, 1, 0)));
  camera.SetPosition({1, 2, 3});
  EXPECT_THAT(camera.GetForward(), IsNear(Vec3(-1, 0, 0)));
  EXPECT_THAT(camera.GetPosition(), IsNear(Vec3(1, 2, 3)));
  // GetPosition already gives the new place, while GetWorldPosition still gives the one from
  // LookAt.
  EXPECT_THAT(camera.GetWorldPosition(), IsNear(Vec3(0, 0, 5)));

  camera.CreatePerspectiveProjection(0.5F, 7, 3);
  EXPECT_EQ(Vec2(camera.GetNear(), camera.GetFar()), Vec2(0.5, 7));
  camera.CreateOrthographiProjection(4, 4, 3);
  // The orthographic call here names no planes and keeps those of the perspective one.
  EXPECT_EQ(Vec2(camera.GetNear(), camera.GetFar()), Vec2(0.5, 7));
}

// In world units 120 is 20 from the parent, which its scale of 2 turns into a local 10. The
// rectangle doubles as well and spans 110 to 130 in x, so 129 hits and 131 misses. Attaching the
// parent below its own child would form a cycle and throws. When the parent goes, the child keeps
// its local position, which then counts as its world position.
TEST_F(Scene, ChildrenAndTouchRectanglesFollowTheirParentUntilItGoes) {
  auto parent = std::make_unique<TransNode>(context);
  TransNode child(context);
  parent->AttachNode(child);
  parent->SetLocalPosition(100, 0, 0);
  parent->SetLocalScale(2, 2, 1);
  child.SetWorldPosition({120, 0, 0});
  EXPECT_THAT(child.GetLocalPosition(), IsNear(Vec3(10, 0, 0)));
  const auto& rect = child.node->add<engine::BindRectComponent>(Rect{{-5, -5}, {5, 5}});
  EXPECT_TRUE(rect.Intersect({129, 9}));
  EXPECT_FALSE(rect.Intersect({131, 0}));
  EXPECT_THROW(child.AttachNode(*parent), std::logic_error);
  parent.reset();
  EXPECT_THAT(child.GetWorldPosition(), IsNear(Vec3(10, 0, 0)));
}

// Coordinates run from -1 to 1, so (-0.5, -0.5) is the pixel (16, 48). Each Update replaces the
// points before it, even with fewer, so the centre ends up black. A fourth point exceeds the 3
// reserved, and the refused call must leave the last good points in place.
TEST_F(Scene, PointsShowOnceTheyArePlaced) {
  world.start({64, 64});
  PointNode points(context);
  ASSERT_TRUE(points.CreateResource(3, {0, 1, 0, 1}, "comm:documents/material/pointrender.material"));
  EXPECT_EQ(litPixels(), 0);
  points.Update(std::array{Vec2(0, 0), Vec2(0.5, 0.5)});
  points.Update(std::array{Vec2(-0.5, -0.5)});
  points.Update(std::array{Vec2(-0.5, -0.5), Vec2(0.5, 0.5), Vec2(0.5, 0.5)});
  EXPECT_THROW(points.Update(std::vector(4, Vec2(0))), std::out_of_range);
  const auto image = draw();
  EXPECT_THAT((std::array{pixelAt(image, 16, 48), pixelAt(image, 48, 16), pixelAt(image, 32, 32)}),
              ElementsAre(kGreen, kGreen, kBlack));
}

// The stripes alternate from pixel to pixel and the cells are about 2 by 3.5 pixels, so a small
// slip in the texture coordinates between cells would change colours.
TEST_F(Scene, AFineGridDrawsLikeOneQuad) {
  world.start({250, 250});
  save("stripes", paintImage({250, 250}, [](int x, int y) { return (x + y / 3) % 2 == 0 ? kWhite : kRed; }));
  QuadNode grid(context);
  grid.PushTextureMetadata(TEXTURE_DIFFUSE, "root:stripes.png");
  ASSERT_TRUE(grid.CreateResourceSplited(defiend::blit_material_path, false, false, 128, 72));
  EXPECT_THAT(draw().bytes, testing::Pointwise(testing::DoubleNear(3),
                                               readImage(world.engine.files, "root:stripes.png").bytes));
}

// Vertices 0 to 2 form the lower row and 3 to 5 the upper one; each cell gives two triangles that
// start at its lower left vertex. Vertex 4 is the middle of the upper row.
TEST(Tesslate, NumbersItsCellsFromTheBottomLeftAndRefusesHugeGrids) {
  const auto grid = NodeUtility::Tesslate(2, 1, true, true);
  EXPECT_THAT(grid.indices, ElementsAre(0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2));
  EXPECT_EQ(grid.vertices.get(ATTRIBUTE_POSITION, 4), Vec4(0, 0, 1, 1));
  EXPECT_EQ(Vec2(grid.vertices.get(ATTRIBUTE_COORDNATE0, 4)), Vec2(0.5, 1));
  // 256 x 256 vertices are 65536, as many as a 16-bit index can tell apart. One more column passes
  // that and is refused, as is a grid without cells.
  EXPECT_EQ(NodeUtility::Tesslate(255, 255, false, false).vertices.size(), 65536U);
  EXPECT_THROW((void)NodeUtility::Tesslate(256, 255, false, false), std::invalid_argument);
  EXPECT_THROW((void)NodeUtility::Tesslate(0, 1, false, false), std::invalid_argument);
}

}  // namespace
}  // namespace kelsa::dorviknode
