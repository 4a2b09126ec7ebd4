/*
 * Turns a FilterInfo row into a running effect; the drawing itself is inherited from
 * SinglePassEffect.
 */
#include "effects/filters/image_filter.h"

#include <fmt/core.h>

#include "engine/scene/engine.h"

namespace kelsa {

using namespace engine;

int ImageFilter::Initialize(PostEffectEntity& host, Vec2 size) {
  // Kept because `send` needs the host to find slots, also on a later resize.
  host_ = &host;
  if (!info_.internal_slot.empty()) internalSlot(host, info_.internal_slot);
  object_ = host.CreateRenderObject(fmt::format("{}{}.material", info_.material_folder, info_.name));
  if (!info_.background.empty()) {
    const TextureFileMetadata file{std::string(info_.background), {TextureWrap::TW_CLAMP_TO_BORDER}};
    send({{"MIX_TEXTURE", host.engine.graphics.loadTexture(file)}});
  }
  // The size values follow, so they win if a name is in both lists.
  send(info_.start_values);
  if (info_.SetParam) send(info_.SetParam(size));
  return info_.Queue;
}

void ImageFilter::Resizeview(Vec2 size) {
  if (info_.follows_resize) send(info_.SetParam(size));
}

void ImageFilter::send(const FilterInfo::Values& values) {
  for (const auto& [name, value] : values) object_->SetParameter(uniformSlot(*host_, name), value);
}

}  // namespace kelsa
