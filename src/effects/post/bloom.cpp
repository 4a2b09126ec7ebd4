/*
 * Draws a glow over the scene. The luminance pass fills a quarter-size target, four blur passes
 * move the picture back and forth between that target and a second one, and the combine pass joins
 * the result with the scene as it came in. Process relies on the objects and targets that
 * Initialize makes.
 */
#include "effects/post/gaussian_pair.h"
#include "effects/post/modules.h"

namespace kelsa {
namespace {

using namespace engine;

class Bloom : public PostEffectScript {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    luminance_ = host.CreateRenderObject(effectMaterial("luminance"));
    luminance_->SetParameter(uniformSlot(host, "LUMINACE_THRESHOLD"), 1.0F);
    blur_ = GaussianPair(host);
    combine_ = host.CreateRenderObject(effectMaterial("combine"));
    combine_->SetParameter(uniformSlot(host, "COMBINE_WEIRHT"), Vec2(1, 2));
    // The step can be sent only once `blur_` holds its two render objects.
    Resizeview(size);
    rt1_ = host.CreateRenderTarget(SwapTag::PostEffectA, size / kShrink);
    rt2_ = host.CreateRenderTarget(SwapTag::PostEffectB, size / kShrink);
    return Queue;
  }

  // Two texels of the small targets: a view 1920 wide gives targets 480 wide and a step of 2 /
  // 480.
  void Resizeview(Vec2 size) override { blur_.setStep(2.0F / (size / kShrink)); }

  void Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
               RenderTargetEntity& Output) override {
    drawPass(pipeline, *luminance_, Scene, *rt1_);
    // Three passes across and one down: the glow is wider than it is tall.
    drawPass(pipeline, *blur_.RoGuassX, *rt1_, *rt2_);
    drawPass(pipeline, *blur_.RoGuassY, *rt2_, *rt1_);
    drawPass(pipeline, *blur_.RoGuassX, *rt1_, *rt2_);
    drawPass(pipeline, *blur_.RoGuassX, *rt2_, *rt1_);
    // Four blur passes bring the picture back to `rt1_`. An odd number would leave it in `rt2_`.
    combine_->SetParameter(ShaderEntity::TEXTURE_GLOSSINESS, rt1_->GetAttachment());
    drawPass(pipeline, *combine_, Scene, Output);
  }

 private:
  static constexpr int Queue = 500;
  static constexpr float kShrink = 4;

  RenderObjectPtr luminance_;
  GaussianPair blur_;
  RenderObjectPtr combine_;
  RenderTargetPtr rt1_;
  RenderTargetPtr rt2_;
};

}  // namespace

ModulePtr makeBloom() {
  return std::make_unique<Bloom>();
}

}  // namespace kelsa
