// The small effects that sample the picture at other places than the pixel's own.

#include "effects/pass.h"
#include "effects/post/fields.h"
#include "effects/post/modules.h"

namespace kelsa {
namespace {

using namespace engine;

// Draws Scene to Output with its three uniforms fixed at 1, 1 and (0, 0). Initialize sets them
// once, and the slots are not kept because nothing here changes the values later.
class AlphaChange : public SinglePassEffect {
 public:
  int Initialize(PostEffectEntity& host, Vec2 /*size*/) override {
    object_ = host.CreateRenderObject(effectMaterial("alphachange"));
    object_->SetParameter(uniformSlot(host, "ALPHA_ZOOMSCALE"), 1.0F);
    object_->SetParameter(uniformSlot(host, "ALPHA_ALPHAVALUE"), 1.0F);
    object_->SetParameter(uniformSlot(host, "ALPHA_XYOFFSET"), Vec2(0));
    return Queue;
  }

  void Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/, RenderTargetEntity& Scene,
               RenderTargetEntity& Output) override {
    // Cleared before the pass, so that its draw meets no depth or stencil values left in Output by
    // earlier work.
    Output.clearDepthAndStencil();
    drawPass(pipeline, *object_, Scene, Output);
  }

 private:
  static constexpr int Queue = 310;
};

class LaplaceSharp : public SinglePassEffect {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    SHARPEN_STRENGTH = uniformSlot(host, "SHARPEN_STRENGTH");
    TARGETSIZE = uniformSlot(host, "TARGETSIZE");
    internalSlot(host, "LAPLACE_COORDNATE");
    object_ = host.CreateRenderObject(effectMaterial("laplacesharp"));
    // Comes after the lines above because Resizeview uses both TARGETSIZE and object_.
    Resizeview(size);
    return Queue;
  }

  void Resizeview(Vec2 size) override { object_->SetParameter(TARGETSIZE, size); }

  // Only stores the number; sendParameters is what hands it to the material.
  bool setField(std::string_view name, const ScriptValue& value) override {
    return storeField({{"sharpStrength", &sharpStrength}}, name, value);
  }

 private:
  static constexpr int Queue = 310;

  void sendParameters() override {
    // The field is divided by 40 on its way to the shader: 20 arrives as 0.5, and the default 0
    // stays 0.
    object_->SetParameter(SHARPEN_STRENGTH, static_cast<float>(sharpStrength / 40));
  }

  double sharpStrength = 0;
  Slot SHARPEN_STRENGTH{};
  Slot TARGETSIZE{};
};

class PDenoise : public SinglePassEffect {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    PIXEL_OFFSETS = uniformSlot(host, "PIXEL_OFFSETS");
    internalSlot(host, "SQUARE_COORDNATE");
    object_ = host.CreateRenderObject(effectMaterial("denoise"));
    Resizeview(size);
    return Queue;
  }

  // The step from one pixel to the next in texture units: a view of 1000 x 500 gives (0.001,
  // 0.002). It depends on the view alone, so it is sent only when the size is set.
  void Resizeview(Vec2 size) override { object_->SetParameter(PIXEL_OFFSETS, 1.0F / size); }

 private:
  static constexpr int Queue = 100;

  Slot PIXEL_OFFSETS{};
};

}  // namespace

ModulePtr makeAlphaChange() {
  return std::make_unique<AlphaChange>();
}

ModulePtr makeLaplaceSharp() {
  return std::make_unique<LaplaceSharp>();
}

ModulePtr makePDenoise() {
  return std::make_unique<PDenoise>();
}

}  // namespace kelsa
