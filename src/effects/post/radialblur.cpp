/*
 * Feeds the blur shader a centre, as a fraction of the view, and a scaled-down strength.
 */
#include "effects/post/radialblur.h"

#include "effects/post/fields.h"

namespace kelsa {

int radialblur::Initialize(engine::PostEffectEntity& host, Vec2 size) {
  BLUR_CENTER = uniformSlot(host, "UNIFORM_BLUR_CENTER");
  BLUR_SCALE = uniformSlot(host, "UNIFORM_BLUR_SCALE");
  object_ = host.CreateRenderObject(effectMaterial("radialblur"));
  // Must be set before SetBlurCenter, which divides by it.
  size_ = size;
  BlurCenter = size / 2.0F;
  SetBlurCenter(BlurCenter);
  SetBlurScale(BlurScale);
  return Queue;
}

void radialblur::Resizeview(Vec2 size) {
  size_ = size;
  SetBlurCenter(size / 2.0F);
}

bool radialblur::setField(std::string_view name, const engine::ScriptValue& value) {
  return storeField({{"BlurCenter", &BlurCenter}, {"BlurScale", &BlurScale}}, name, value);
}

void radialblur::SetBlurCenter(Vec2 center) {
  // In a view of 1280 x 720, the pixel (640, 360) becomes (0.5, 0.5).
  object_->SetParameter(BLUR_CENTER, center / size_);
}

void radialblur::SetBlurScale(double scale) {
  // A scale of 100 reaches the shader as 0.018.
  object_->SetParameter(BLUR_SCALE, static_cast<float>(scale * 0.00018));
}

}  // namespace kelsa
