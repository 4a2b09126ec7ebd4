// Several effects on one camera, and the filter queue.

#include "tests/effects/studio.h"

namespace kelsa::test {
namespace {

// Each test starts from a uniform black picture, so a single grey level shows which effects ran
// and in what order. A brightness of 0.2 adds 51 (0.2 * 255), and sums stop at 255.
class Chains : public Studio {
 protected:
  Chains() { show(solidImage({8, 8}, kBlack)); }

  // On black, inverting first gives white and brightening first gives 204.
  const Effect brighten = create("filter/brightnessfilter", {{"BRIGHTNESS", 0.2}});
  const Effect invert = create("posteffect/invert");
  filterqueue queue{context};

  int grey() { return pixelAt(draw(), 4, 4)[0]; }
};

TEST_F(Chains, EffectsRunByQueueWhileAttachedEnabledAndAlive) {
  camera.AttachPostEffect(brighten.get());
  camera.AttachPostEffect(invert.get());
  EXPECT_EQ(grey(), 255);
  // The lower number runs first, whatever the order of attachment: 0 becomes 51, which inverts to
  // 204.
  invert->SetQueue(2);
  brighten->SetQueue(1);
  EXPECT_EQ(grey(), 204);
  invert->Disable();
  EXPECT_EQ(grey(), 51);
  invert->Enable();
  camera.DetachPostEffect(*brighten);
  EXPECT_EQ(grey(), 255);
  // The returned handle is dropped at once, so this second inversion must not run; if it did, 255
  // would become 0.
  std::ignore = attach("filter/colorinvertfilter");
  EXPECT_EQ(grey(), 255);
}

TEST_F(Chains, EachEntityHasItsOwnModuleAndALongChainLosesNoStep) {
  std::vector<Effect> steps;
  // With distinct powers of two, the sum of 31 would betray any lost step. Five steps sharing the
  // value 16 would give 80.
  for (const int amount : {1, 2, 4, 8, 16})
    steps.push_back(attach("filter/brightnessfilter", {{"BRIGHTNESS", amount / 255.0}}));
  EXPECT_EQ(grey(), 31);
}

TEST_F(Chains, TargetsOfOneTagAndSizeShareTheirStorage) {
  using enum engine::SwapTag;
  // A width of 7.25 comes out as 8, so this request matches the whole-sized one below.
  const auto a = invert->post->CreateRenderTarget(PostEffectA, {7.25, 8});
  EXPECT_EQ(a->size(), IVec2(8));
  EXPECT_EQ(brighten->post->CreateRenderTarget(PostEffectA, Vec2(8))->framebuffer(), a->framebuffer());
  EXPECT_NE(brighten->post->CreateRenderTarget(PostEffectB, Vec2(8))->framebuffer(), a->framebuffer());
}

TEST_F(Chains, TheQueueRunsEachListInOrderOverOneSource) {
  queue.Initialize(camera, 2, {4, 6});
  const auto first = queue.Createfilter({brighten, invert});
  // Set after the first list was made, yet used by it too: black gives 204 there, where a white
  // quad would give 0.
  queue.SetCustomTexture(std::get<engine::TexturePtr>(textureOf(picture)));
  ASSERT_TRUE(queue.Createfilter({create("filter/brightnessfilter", {{"BRIGHTNESS", 0.4}})}));
  EXPECT_FALSE(queue.Createfilter({invert}));
  expectError("there are no spare cameras ");

  EXPECT_EQ(grey(), 0) << "the screen is not touched";
  const auto& cameras = queue.cameras();
  EXPECT_EQ(first, cameras[0].rendertarget->GetAttachment());
  EXPECT_EQ(cameras[0].rendertarget->read(), solidImage({4, 6}, {204, 204, 204, 255}));
  EXPECT_EQ(cameras[1].rendertarget->read(), solidImage({4, 6}, {102, 102, 102, 255}));
  EXPECT_EQ(cameras[1].camera->GetSequence(), -1998);

  // The source is forgotten, and a quad without one is white.
  queue.ResetCustomFilter({2, 2});
  EXPECT_FALSE(cameras[0].camera->GetNode().isActive());
  queue.Createfilter({invert});
  draw();
  EXPECT_EQ(cameras[0].rendertarget->read(), solidImage({2, 2}, kBlack));
}

TEST_F(Chains, TheMainCamerasEffectsStayAttachedButDisabled) {
  queue.AttachMaincamera({invert});
  expectError("can't get maincamera");
  EXPECT_EQ(grey(), 0);

  queue.Initialize(camera, 1, {4, 4});
  queue.AttachMaincamera({brighten, invert});
  EXPECT_EQ(grey(), 204);
  const Effect later = create("filter/brightnessfilter", {{"BRIGHTNESS", 0.2}});
  // The earlier effects stay attached, so black goes to 51, then 102 and, inverted, 153.
  queue.AttachMaincamera({later});
  EXPECT_EQ(grey(), 153) << "numbers start again, so it runs before the inversion";

  queue.Clear();
  EXPECT_EQ(grey(), 0);
  // Clear left the effect attached, so enabling it is enough to bring it back.
  invert->Enable();
  EXPECT_EQ(grey(), 255);
  EXPECT_FALSE(queue.Createfilter({}));
  expectError("there are no spare cameras ");
}

}  // namespace
}  // namespace kelsa::test
