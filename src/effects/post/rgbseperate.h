#pragma once

#include "engine/scene/post_effect_script.h"

namespace kelsa {

/// The post effect that samples each colour channel with a scale and an offset of its own, in texture units.
class rgbseperate : public engine::PostEffectScript {
 public:
  int Initialize(engine::PostEffectEntity& host, Vec2 size) override;
  void Resizeview(Vec2 size) override { UpdateSize(size); }
  void Process(engine::Pipeline& pipeline, engine::RenderTargetEntity& Original,
               engine::RenderTargetEntity& Scene, engine::RenderTargetEntity& Output) override;
  bool setField(std::string_view name, const engine::ScriptValue& value) override;

  void SetScaleR(float x, float y) { ScaleR = {x, y}; }
  void SetScaleG(float x, float y) { ScaleG = {x, y}; }
  void SetScaleB(float x, float y) { ScaleB = {x, y}; }
  void SetOffsetR(float x, float y) { OffsetR = {x, y}; }
  void SetOffsetG(float x, float y) { OffsetG = {x, y}; }
  void SetOffsetB(float x, float y) { OffsetB = {x, y}; }
  /// Also keeps `UseBorder` in step, which setting the two fields does not.
  void SetWrap(engine::TextureWrap s, engine::TextureWrap t);
  /// Nothing here depends on the size.
  void UpdateSize(Vec2 /*size*/) {}

  engine::TextureWrap WrapS = engine::TextureWrap::TW_CLAMP_TO_BORDER;
  engine::TextureWrap WrapT = engine::TextureWrap::TW_CLAMP_TO_BORDER;
  Vec2 UseBorder{1};  ///< 1 on an axis beyond whose edges there is nothing.
  Vec2 ScaleR{1}, ScaleG{1}, ScaleB{1};
  Vec2 OffsetR{0}, OffsetG{0}, OffsetB{0};

 private:
  static constexpr int Queue = 320;

  engine::RenderObjectPtr material_;
  engine::Slot TEXTURE_SCREEN{};
  std::vector<std::pair<engine::Slot, Vec2 rgbseperate::*>> uniforms_;
};

}  // namespace kelsa
