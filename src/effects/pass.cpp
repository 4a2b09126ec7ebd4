#include "effects/pass.h"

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

void drawPass(Pipeline& pipeline, RenderObjectEntity& object, const RenderTargetEntity& input,
              RenderTargetEntity& output) {
  output.clearColor();
  object.SetParameter(ShaderEntity::TEXTURE_DIFFUSE, input.GetAttachment());
  object.Draw(pipeline);
}

TexturePtr emptyTexture() {
  return std::make_shared<TextureEntity>(std::make_shared<TextureStream>(IVec2(4), PixelFormat::R8G8B8A8));
}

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
