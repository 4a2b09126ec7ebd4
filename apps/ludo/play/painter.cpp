/*
 * Draws pictures and lines of text as textured quads taken from a pool that grows on demand.
 * image() and text() look up a texture in one shared cache, fill it on first use and hand it to
 * place(), which takes the next quad. clear() hides the quads and rewinds the count, so a frame
 * starts with it and then paints from back to front.
 */
#include "apps/ludo/play/painter.h"

#include <cmath>
#include <tuple>

#include <fmt/core.h>

#include "desktop/tasks/label.h"
#include "engine/scene/engine.h"
#include "framework/context.h"
#include "framework/sprites/node_utils.h"

namespace kelsa::ludo::play {
namespace {

constexpr char kMaterial[] = "docs:material/overlay.material";

/// The host's own pictures have two pixels to a design pixel, since they swell and turn.
float density(std::string_view name) {
  // At a global scale of 1.5, a host picture 200 pixels wide covers 200 * 1.5 / 2 = 150 screen
  // pixels.
  return name.starts_with("host/") ? 2 : 1;
}

}  // namespace

Painter::Painter(Context& context)
    : context_(context),
      opacity_(context.engine.graphics.materials.NewParameterSlot(engine::SlotKind::UNIFORM, "OPACITY")) {}

void Painter::clear() {
  for (const auto& quad : quads_) quad->SetShow(false);
  quads_used_ = 0;
}

void Painter::image(std::string_view name, const Placement& placement) {
  // The entry is made before the load, so a picture that fails to load stays null, is not tried
  // again and is skipped below.
  const auto [entry, is_new] = textures_.try_emplace(fmt::format("docs:image/{}.png", name));
  if (is_new) {
    entry->second = context_.engine.graphics.loadTexture(
        {.path = entry->first,
         .sampling = {.filter = engine::TextureFilter::TF_LINEAR_MIPMAP_LINEAR},
         .premultiply = true});
  }
  if (entry->second) place(entry->second, globalScale() / density(name), placement);
}

void Painter::text(std::string_view line, const TextStyle& style, const Placement& placement) {
  const auto& [size, width, color, left_aligned] = style;
  engine::TexturePtr& texture = textures_[fmt::format("{} {} {} {} {} {} {}", size, width, color.r, color.g,
                                                      color.b, left_aligned, line)];
  // operator[] adds a null entry for a new key, so null means that this line has not been rendered
  // in this style yet.
  if (!texture) {
    auto pixels = std::make_shared<engine::TextureStream>(desktop::renderLabel(
        {.text = std::string(line),
         .size = size * globalScale(),
         .width = std::max(1, static_cast<int>(width * globalScale())),
         .alignment = left_aligned ? desktop::Alignment::Left : desktop::Alignment::Center,
         .color = color}));
    // Pictures are loaded premultiplied too, which lets one material blend both.
    pixels->premultiply();
    texture = std::make_shared<engine::TextureEntity>(std::move(pixels), engine::Sampling{}, false);
  }
  // Letters stay crisp only on whole pixels.
  const Vec2 corner = toScreen(placement.at) - Vec2(texture->GetSize()) / 2.0F;
  Placement aligned = placement;
  // A corner at 100.3 rounds to 100, so the centre moves by -0.3 pixels. This lands on whole
  // pixels only at scale 1 and angle 0, since place() scales and turns about the centre.
  aligned.at = fromScreen(toScreen(placement.at) + glm::round(corner) - corner);
  place(texture, 1, aligned);
}

Vec2 Painter::fromScreen(Vec2 pixel) const {
  // With 800x600 pixels and a global scale of 2, pixel (0, 0) becomes (-400, 300) / 2 = (-200,
  // 150).
  return (pixel - Vec2(context_.engine.GetResolution()) / 2.0F) * Vec2(1, -1) / globalScale();
}

Vec2 Painter::toScreen(Vec2 point) const {
  return point * Vec2(1, -1) * globalScale() + Vec2(context_.engine.GetResolution()) / 2.0F;
}

float Painter::globalScale() const {
  return static_cast<float>(context_.basedefine.globalscale);
}

void Painter::place(const engine::TexturePtr& texture, float pixel_size, const Placement& placement) {
  // The n-th call after clear() gets the n-th quad, so a layer set once at creation keeps later
  // pictures in front.
  if (quads_used_ == quads_.size()) {
    auto& quad = *quads_.emplace_back(std::make_unique<dorviknode::QuadNode>(context_));
    quad.SetCull(false);
    std::ignore = quad.CreateResource(kMaterial);
    // The game's layers count from 1 towards the back.
    DrawLayer layer;
    NodeUtils::SetLayer(*quad.render, layer, -static_cast<int>(quads_used_));
  }
  dorviknode::QuadNode& quad = *quads_[quads_used_++];
  // A pooled quad still carries what it showed before, so every property is set again.
  quad.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, texture);
  quad.SetParameter(opacity_, placement.opacity);
  quad.SetLocalPosition(Vec3(placement.at * globalScale(), 0));
  quad.SetLocalScale(Vec3(Vec2(texture->GetSize()) * pixel_size * placement.scale, 1));
  quad.SetLocalRotation(NodeUtils::turnAbout({0, 0, 1}, placement.angle));
  quad.SetShow(true);
}

}  // namespace kelsa::ludo::play
