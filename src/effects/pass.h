#pragma once

#include "engine/scene/post_effect_entity.h"

// What post effects and filters have in common.

namespace kelsa {

/// "comm:documents/material/NAME.material".
[[nodiscard]] std::string effectMaterial(std::string_view name);

/// These two register a slot, or find it.
engine::Slot uniformSlot(engine::PostEffectEntity& host, std::string_view name);
void internalSlot(engine::PostEffectEntity& host, std::string_view name);

/// Makes `output` the target of the draws that follow. The object covers the whole target, as a post effect's
/// passes do, so the target is cleared only when a pass keeps some of what was there.
void startPass(const engine::RenderObjectEntity& object, engine::RenderTargetEntity& output);

/// Starts the pass and draws the object into `output`, with `input` as its diffuse texture.
void drawPass(engine::Pipeline& pipeline, engine::RenderObjectEntity& object,
              const engine::RenderTargetEntity& input, engine::RenderTargetEntity& output);

/// 4 x 4 transparent pixels, which stand in for a picture that has not been set.
[[nodiscard]] engine::TexturePtr emptyTexture();

/// Gives a texture other wrap modes for as long as it lives.
class ScopedWrap {
 public:
  ScopedWrap(engine::TextureEntity& texture, engine::TextureWrap horizontal, engine::TextureWrap vertical);
  ~ScopedWrap();
  ScopedWrap(const ScopedWrap&) = delete;
  ScopedWrap& operator=(const ScopedWrap&) = delete;

 private:
  engine::TextureEntity& texture_;
  std::pair<engine::TextureWrap, engine::TextureWrap> before_;
};

/// A module that draws `Scene` once through one render object.
class SinglePassEffect : public engine::PostEffectScript {
 public:
  void Process(engine::Pipeline& pipeline, engine::RenderTargetEntity& Original,
               engine::RenderTargetEntity& Scene, engine::RenderTargetEntity& Output) override;

 protected:
  /// Brings the render object's values up to date before each draw.
  virtual void sendParameters() {}

  engine::RenderObjectPtr object_;  ///< Made by Initialize.
};

}  // namespace kelsa
