/*
 * Blurs the scene along one or both axes, in as many passes as Blurriness calls for, with a step
 * that shrinks from pass to pass. Process picks the route from the two direction flags, and
 * setField keeps Blurriness in a range that bounds the work of a frame. The step is kept in texels
 * and divided by the view's size whenever it is sent.
 */
#include <fmt/core.h>

#include "effects/post/fields.h"
#include "effects/post/gaussian_pair.h"
#include "effects/post/modules.h"
#include "engine/scene/engine.h"
#include "framework/nodes/defiend.h"

namespace kelsa {
namespace {

using namespace engine;

class FastBlur : public PostEffectScript {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    log_ = &host.engine.log;
    blur_ = GaussianPair(host);
    // Needs the render objects of `blur_`, to which it sends the first step.
    Resizeview(size);
    blit_ = host.CreateRenderObject(defiend::blit_material_path);
    rt1_ = host.CreateRenderTarget(SwapTag::PostEffectA, size);
    rt2_ = host.CreateRenderTarget(SwapTag::PostEffectB, size);
    return Queue;
  }

  void Resizeview(Vec2 size) override {
    fbosize_ = size;
    // A new size changes the step in texture units even when `step_` stays the same. setStepOf
    // would skip that case, so it is sent here.
    blur_.setStep(step_ / fbosize_);
  }

  void Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
               RenderTargetEntity& Output) override {
    if (Horizontal && Vertical) {
      fullPass(pipeline, Scene, Output);
    } else if (Horizontal || Vertical) {
      halfPass(pipeline, Horizontal ? *blur_.RoGuassX : *blur_.RoGuassY, Scene, Output);
    } else {
      log_->WARNING("Horizontal and Vertical both false");
      // Output still has to receive the scene when there is nothing to blur.
      drawPass(pipeline, *blit_, Scene, Output);
    }
  }

  bool setField(std::string_view name, const ScriptValue& value) override {
    const bool stored = storeField(
        {{"Blurriness", &Blurriness}, {"Horizontal", &Horizontal}, {"Vertical", &Vertical}}, name, value);
    // NaN compares false with any limit, so it needs the separate test. NaN and infinity become 0,
    // and 1000 becomes 512. A negative number stays, and gives one pass with a step of 0.
    if (!std::isfinite(Blurriness) || Blurriness > kMaxBlurriness) {
      const double usable = std::isfinite(Blurriness) ? kMaxBlurriness : 0;
      log_->WARNING(fmt::format("fastblur: a Blurriness of {} counts as {}", Blurriness, usable));
      Blurriness = usable;
    }
    return stored;
  }

 private:
  static constexpr int Queue = 500;
  static constexpr double kTexelsPerPass = 4;
  /// Spreads a pixel over thousands of others. Without a limit, a frame could take any number of passes.
  static constexpr double kMaxBlurriness = 512;

  // A Blurriness of 10 takes 3 passes, and the limit of 512 takes 128. There is at least one pass,
  // since otherwise nothing would be drawn into the output.
  [[nodiscard]] int passCount() const {
    return static_cast<int>(std::max(std::ceil(Blurriness / kTexelsPerPass), 1.0));
  }

  // Passes count from 0.
  void setStepOf(int pass) {
    // With a Blurriness of 10, passes 0, 1 and 2 step 10, 6 and 2 texels.
    const auto step = static_cast<float>(std::max(Blurriness - pass * kTexelsPerPass, 0.0));
    if (step == step_) return;
    step_ = step;
    blur_.setStep(step_ / fbosize_);
  }

  // Each pass goes across into `rt1_` and down into `output`, which the next pass reads again. The
  // result is therefore in `output` after any number of passes.
  void fullPass(Pipeline& pipeline, const RenderTargetEntity& scene, RenderTargetEntity& output) {
    for (int pass = 0; pass < passCount(); ++pass) {
      setStepOf(pass);
      drawPass(pipeline, *blur_.RoGuassX, pass == 0 ? scene : output, *rt1_);
      drawPass(pipeline, *blur_.RoGuassY, *rt1_, output);
    }
  }

  void halfPass(Pipeline& pipeline, RenderObjectEntity& object, const RenderTargetEntity& scene,
                RenderTargetEntity& output) {
    const RenderTargetEntity* last = &scene;
    for (int pass = 0; pass < passCount(); ++pass) {
      // A pass must not read the target it draws into, so the two targets take turns. Three passes
      // go from the scene to `rt1_`, to `rt2_` and to `output`.
      RenderTargetEntity& between = pass % 2 == 0 ? *rt1_ : *rt2_;
      RenderTargetEntity& destination = pass + 1 == passCount() ? output : between;
      setStepOf(pass);
      drawPass(pipeline, object, *last, destination);
      last = &destination;
    }
  }

  double Blurriness = 1;
  bool Horizontal = true;
  bool Vertical = true;

  Log* log_ = nullptr;
  Vec2 fbosize_{};
  float step_ = 1;  ///< In texels, as last sent.
  GaussianPair blur_;
  RenderObjectPtr blit_;
  RenderTargetPtr rt1_;
  RenderTargetPtr rt2_;
};

}  // namespace

ModulePtr makeFastBlur() {
  return std::make_unique<FastBlur>();
}

}  // namespace kelsa
