/*
 * Draws a two-bone skeleton through BaseSpineNode and judges it by single screen pixels, a bone
 * position, the returned status and the error log. The fixture writes the picture, atlas and
 * skeleton; a test then calls load, and start as well if it reads pixels.
 */
#include <gmock/gmock.h>

#include "framework/sprites/base_spine_node.h"
#include "tests/support/world.h"

namespace kelsa {
namespace {

using enum engine::spine::Status;
using testing::HasSubstr;
using Rgb = std::array<int, 3>;

constexpr const char* kMaterial = "comm:documents/material/spine_noraml.material";

/// A flag, 20 units square, red above and white below, at the end of an arm that swings up and turns blue.
class SpineNodeTest : public testing::Test, protected test::World {
 protected:
  SpineNodeTest() {
    engine::TextureStream sheet({40, 40}, engine::PixelFormat::R8G8B8A8, 255);
    // The first 800 pixels are the upper 20 of 40 rows; clearing bytes 1 and 2 of white leaves red
    // there.
    for (int i = 0; i < 40 * 20; ++i) std::fill_n(sheet.at(i % 40, i / 40) + 1, 2, 0);
    engine::writePng(sheet, root.path() / "flag.png");
    root.write("flag.atlas",
               R"({"image": "flag.png", "size": [20, 20], "regions": {"flag": [0, 0, 20, 20]}})");
    root.write("flag.skel", R"({
      "bones": [{"name": "arm"}, {"name": "tip", "parent": "arm", "position": [30, 0]}],
      "slots": [{"name": "flag", "bone": "tip", "attachment": "flag"}],
      "skins": {"default": {"flag": {}}, "far": {"flag": {"position": [-60, 0]}}},
      "animations": {"raise": [{"bones": ["arm"], "rotate": [[0, 0], [1, 90]]},
                               {"slots": ["flag"], "color": [[0, "#ffffff"], [1, "#0000ff80"]]}]}})");
    // On a screen 200 pixels wide this makes the global scale 2, so the tip at 30 units lies 60
    // pixels from the centre.
    context.basedefine.designwidth = 100;
  }

  bool load(const char* skel = "root:flag.skel") {
    return node.CreateResource("root:flag.atlas", skel, kMaterial);
  }

  /// In pixels from the centre, y up.
  Rgb pixel(int x, int y) {
    engine.draw();
    const engine::TextureStream picture = engine.screen().read();
    const std::uint8_t* rgb = picture.at(100 + x, 100 - y);
    return {rgb[0], rgb[1], rgb[2]};
  }

  BaseSpineNode node{context};
};

TEST_F(SpineNodeTest, AnAnimatedBoneCarriesItsPictureAtTheGlobalScale) {
  ASSERT_TRUE(load());
  start({200, 200});
  node.startAnimation("raise", false);
  EXPECT_EQ(pixel(60, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ(pixel(60, -10), (Rgb{255, 255, 255}));

  // After its full second the arm points up. The turn brings the white half to the right, and
  // white tinted with half-opaque blue over black gives (0, 0, 128).
  EXPECT_EQ(node.UpdateAnimation(1), SP_ANIMATION_END);
  EXPECT_NEAR(node.FindBone("tip")->position().y, 30, 1e-3);
  EXPECT_EQ(pixel(60, -10), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(10, 60), (Rgb{0, 0, 128}));

  // The bind pose lays the arm flat and drops the tint. The other skin puts the flag at 30 - 60 =
  // -30 units, or -60 pixels; the half turn then takes (-60, 10) to (60, -10).
  node.BindPose();
  ASSERT_TRUE(node.SetSkin("far"));
  EXPECT_EQ(pixel(-60, 10), (Rgb{255, 0, 0}));
  node.setZRotation();
  EXPECT_EQ(pixel(60, -10), (Rgb{255, 0, 0}));
  node.hide();
  EXPECT_EQ(pixel(60, -10), (Rgb{0, 0, 0}));
}

TEST_F(SpineNodeTest, TheListenerHearsTheEndOnlyWhileTheNodeIsShown) {
  ASSERT_TRUE(load());
  std::vector<std::string> ended;
  node.setAnimationCallBack([&](const std::string& name) { ended.push_back(name); });
  node.startAnimation("raise", false);
  node.SetShow(false);
  node.startAnimation(std::nullopt, false);
  // These 2 seconds must not count while the node is hidden: the animation lasts 1 second and
  // still needs both halves below.
  node.updateAnimation(2);
  node.SetShow(true);
  node.updateAnimation(0.5);
  EXPECT_TRUE(ended.empty());
  node.updateAnimation(0.5);
  EXPECT_THAT(ended, testing::ElementsAre("raise"));
}

TEST_F(SpineNodeTest, OnlyTheLastAnimationEndsAndItDoesSoWithinTheEnginesAccuracy) {
  ASSERT_TRUE(load());
  start({200, 200});
  node.PushAnimation("raise", false, 0);
  node.PushAnimation("raise", false, 0);
  // The steps add up to 0.9995, 1.9975 and 1.999 of 2 seconds: the first animation ends
  // unreported, and the last may end about 0.001 early.
  EXPECT_EQ(node.UpdateAnimation(0.9995), SP_ANIMATION_PLAYING);
  EXPECT_EQ(node.UpdateAnimation(0.998), SP_ANIMATION_PLAYING);
  EXPECT_EQ(node.UpdateAnimation(0.0015), SP_ANIMATION_END);
}

TEST_F(SpineNodeTest, MissingFilesAndAnimationsAreLoggedAndHoldNothingUp) {
  EXPECT_FALSE(load("root:none.skel"));
  node.PushAnimation("raise", false, 0);
  // A caller that waits for the end would wait forever if a node without a skeleton reported that
  // it was playing.
  EXPECT_EQ(node.UpdateAnimation(0), SP_ANIMATION_END);
  ASSERT_TRUE(load());
  EXPECT_EQ(node.render->passes().size(), 1U);
  node.PushAnimation("wave", false, 0);
  EXPECT_EQ(node.UpdateAnimation(0), SP_ANIMATION_END);
  EXPECT_THAT(log.errors,
              testing::ElementsAre(HasSubstr("root:none.skel"), HasSubstr("no animation \"wave\"")));
}

}  // namespace
}  // namespace kelsa
