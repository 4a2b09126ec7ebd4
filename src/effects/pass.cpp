/*
 * Holds the steps that effects share: naming materials, getting slots, preparing a target and
 * drawing one pass into it. SinglePassEffect strings them together, sending its parameters before
 * the draw that uses them.
 */
#include "effects/pass.h"

#include <algorithm>

#include "engine/scene/engine.h"

namespace kelsa {

using namespace engine;

std::string effectMaterial(std::string_view name) {
  return "comm:documents/material/" + std::string(name) + ".material";
}

Slot uniformSlot(PostEffectEntity& host, std::string_view name) {
  return host.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, name);
}

void internalSlot(PostEffectEntity& host, std::string_view name) {
  host.engine.graphics.materials.NewParameterSlot(SlotKind::INTERNAL, name);
}

void startPass(const RenderObjectEntity& object, RenderTargetEntity& output) {
  // The clear is skipped only if every pass overwrites what it draws on; otherwise old pixels of
  // the target could show through. An object without passes counts as overwriting.
  const bool overwrites = std::ranges::all_of(object.passes(), [](const MaterialEntity& pass) {
    return pass.material->under(LightType::LT_AMBIENT).state.overwrites();
  });
  if (overwrites) {
    output.PushRenderTarget();
  } else {
    output.clearColor();
  }
}

void drawPass(Pipeline& pipeline, RenderObjectEntity& object, const RenderTargetEntity& input,
              RenderTargetEntity& output) {
  startPass(object, output);
  object.SetParameter(ShaderEntity::TEXTURE_DIFFUSE, input.GetAttachment());
  object.Draw(pipeline);
}

TexturePtr emptyTexture() {
  return std::make_shared<TextureEntity>(std::make_shared<TextureStream>(IVec2(4), PixelFormat::R8G8B8A8));
}

// The old modes are read in the initializer list, before SetWrap changes them. Only a reference is
// kept, so the texture must outlive this object.
ScopedWrap::ScopedWrap(TextureEntity& texture, TextureWrap horizontal, TextureWrap vertical)
    : texture_(texture), before_(texture.GetWrap()) {
  texture_.SetWrap(horizontal, vertical);
}

ScopedWrap::~ScopedWrap() {
  texture_.SetWrap(before_.first, before_.second);
}

void SinglePassEffect::Process(Pipeline& pipeline, RenderTargetEntity& /*Original*/,
                               RenderTargetEntity& Scene, RenderTargetEntity& Output) {
  sendParameters();
  drawPass(pipeline, *object_, Scene, Output);
}

}  // namespace kelsa
