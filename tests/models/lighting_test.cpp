/*
 * Draws a wall and a plate under different lights and reads shadows and shading from the pixels.
 * The fixture places both; each test adds a light, which works on the scene for as long as it
 * lives, and calls draw() after every change that it wants to see.
 */
#include "framework/nodes/light_node.h"
#include "tests/models/model_fixture.h"

namespace kelsa::test {
namespace {

using namespace dorviknode;
using namespace engine;
using enum LightType;

/// A white wall at z = 0, and a small plate in front of it at z = 1.
class LightingTest : public ModelTest {
 protected:
  LightingTest() {
    mesh("wall", plate({{-3, -3}, {3, 3}}));
    // gtest's ASSERT macros cannot be used in a constructor, so a failure here is reported and the
    // test goes on.
    EXPECT_TRUE(wall.CreateResource(folder + "/wall", "comm:documents/material/simple.material"));
    model.SetLocalPosition(0, 0, 1);
  }

  [[nodiscard]] int brightness(float x, float y) const { return colorAt(x, y)[0]; }

  static constexpr Rect kPlate{{-0.4F, -0.4F}, {0.4F, 0.4F}};
  MeshNode wall{world.context};
};

TEST_F(LightingTest, EveryKindOfLightCastsAShadow) {
  ASSERT_TRUE(build(model, {{"meshes", json::array({mesh("plate", plate(kPlate))})}}));
  for (const LightType type : {LT_DIRECTIONAL, LT_SPOT, LT_POINT}) {
    SCOPED_TRACE(static_cast<int>(type));
    // The shadow straddles two faces of a point light's cube.
    LightNode light(world.context, type);
    // The light looks down at 45 degrees through the plate's centre, so for each kind the shadow
    // lies round (1, 0) and reaches at least 0.4 from there.
    light.SetLocalPosition(-2, 0, 3);
    light.SetLocalDirection({2, 0, -2});
    light.SetRange(30);
    light.SetLightAngle(1.5F);
    light.EnableShadowCaster(type == LT_SPOT ? ShadowType::ST_HARD : ShadowType::ST_SOFT);
    draw();
    EXPECT_EQ(brightness(0.8F, 0.2F), 0);
    EXPECT_EQ(brightness(1.2F, -0.2F), 0);
    const TextureStream shadowed = picture;
    model.SetShadowCaster(false);
    draw();
    const TextureStream wall_alone = picture;
    model.SetShadowCaster(true);
    light.DisableShadowCaster();
    draw();
    EXPECT_GT(brightness(1, 0), 150);
    EXPECT_TRUE(picture == wall_alone) << "the wall shades itself";
    // Pixel (84, 40) is the wall at (1, 1.2), clear of the shadow. Pixel (64, 64) is the plate,
    // which must not shade itself.
    EXPECT_EQ(pixelAt(shadowed, 84, 40), pixelAt(picture, 84, 40));
    EXPECT_EQ(pixelAt(shadowed, 64, 64), pixelAt(picture, 64, 64));
    // This corner is about 68 degrees off the light's axis, outside the spot's cone.
    EXPECT_EQ(brightness(-2.8F, 2.8F) == 0, type == LT_SPOT);
  }
}

TEST_F(LightingTest, ASkinnedTransparentMeshCastsAFaintShadowOfItsPose) {
  json config = limbConfig();
  config["meshes"][0]["material"] = {
      {"alphamode", 1},
      {"pbrmetallicroughness", {{"basecolortexture", texture("glass.png", {255, 255, 255, 191})}}}};
  ASSERT_TRUE(build(model, config));
  // The bar at rest spans y from -0.2 to 0.2; this box also holds the raised forearm.
  model.GetMeshNode("limb.mesh")->SetBindBox({{0, -1, 0}, {2, 1, 0}});
  model.Reset(30);
  LightNode sun(world.context, LT_DIRECTIONAL);
  sun.SetLocalDirection({0, -2, -1});
  sun.EnableShadowCaster(ShadowType::ST_HARD);
  draw();
  // The shadow falls 2 units lower than its caster. The raised forearm shades y from -2 to -1 at x
  // = 1; at rest it would shade this point instead.
  const int lit = brightness(1.8F, -2);
  EXPECT_NEAR(brightness(1, -1.2F), lit / 2.0, 2);

  sun.GetShadowCamera().transparent.Deactivate();
  draw();
  EXPECT_EQ(brightness(1, -1.2F), lit);
}

TEST_F(LightingTest, AShadowCameraMovesItsLightAndKeepsAProjectionThatItIsGiven) {
  ASSERT_TRUE(build(model, {{"meshes", json::array({mesh("plate", plate(kPlate))})}}));
  LightNode sun(world.context, LT_DIRECTIONAL);
  sun.SetLocalDirection({1, 0, -1});
  sun.EnableShadowCaster(ShadowType::ST_HARD);
  CameraNode& view = sun.GetShadowCamera().opaque;
  EXPECT_EQ(&view, &sun.GetShadowCamera().opaque);
  view.SetLocalPosition(-2, 1, 3);
  EXPECT_EQ(sun.GetLocalPosition(), Vec3(-2, 1, 3));

  // The view is 2 units high round y = 1, so it sees y from 0 to 2. The plate's shadow is cut off
  // below 0, which a view fitted to the plate would not do.
  view.CreateOrthographiProjection(2, 2, 0, 10);
  draw();
  EXPECT_EQ(brightness(1, 0.2F), 0);
  EXPECT_GT(brightness(1, -0.2F), 150);
}

TEST_F(LightingTest, MetalRoughnessAndNormalsShapeThePbrLight) {
  // The plates below stand in the wall's own plane and would compete with it for depth.
  wall.SetShow(false);
  LightNode sun(world.context, LT_DIRECTIONAL);
  const auto shade = [&](Rgba amr, Rgba normal, Vec3 direction) {
    json record = mesh("plate", plate(kPlate));
    record["material"] = {{"normaltexture", texture("normal.png", normal)},
                          {"pbrmetallicroughness",
                           {{"basecolortexture", texture("red.png", kRed)},
                            {"metallicroughnesstexture", texture("amr.png", amr)}}}};
    ModelNode node(world.context);
    EXPECT_TRUE(build(node, {{"meshes", json::array({record})}}));
    sun.SetLocalDirection(direction);
    draw();
    return colorAt(0, 0);
  };
  // 218 decodes to about 0.71, so the second normal leans 45 degrees up: straight at the light
  // from above, and at a right angle to the one from below.
  constexpr Rgba kFlat{128, 128, 255, 255}, kTiltedUp{128, 218, 218, 255};
  constexpr Rgba kMatt{255, 255, 0, 255}, kGlaze{255, 60, 0, 255}, kMetal{255, 60, 255, 255};
  constexpr Vec3 kHeadOn{0, 0, -1}, kFromAbove{0, -1, -1};
  // Green is rough and blue is metal. A smooth plain surface adds a white highlight to its red,
  // while metal tints the highlight red and is dark away from it.
  EXPECT_LT(shade(kMatt, kFlat, kHeadOn)[1], 40);
  EXPECT_GT(shade(kGlaze, kFlat, kHeadOn)[1], 220);
  EXPECT_THAT(shade(kMetal, kFlat, kHeadOn), IsColor(kRed, 5));
  EXPECT_LT(shade(kMetal, kFlat, kFromAbove)[0], 60);
  EXPECT_GT(shade(kMatt, kTiltedUp, kFromAbove)[0], 220);
  EXPECT_LT(shade(kMatt, kTiltedUp, {0, 1, -1})[0], 40);
}

}  // namespace
}  // namespace kelsa::test
