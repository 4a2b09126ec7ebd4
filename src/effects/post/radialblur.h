#pragma once

#include "effects/pass.h"

namespace kelsa {

/// The post effect that blurs along the rays from a centre.
class radialblur : public SinglePassEffect {
 public:
  int Initialize(engine::PostEffectEntity& host, Vec2 size) override;
  /// Moves the centre back to the middle of the view.
  void Resizeview(Vec2 size) override;
  bool setField(std::string_view name, const engine::ScriptValue& value) override;

  /// In pixels from the top-left corner.
  void SetBlurCenter(Vec2 center);
  /// Holds until the next frame, which sends `BlurScale`.
  void SetBlurScale(double scale);

  Vec2 BlurCenter{};  ///< Where the centre starts; only SetBlurCenter moves it.
  double BlurScale = 0;

 private:
  static constexpr int Queue = 100;

  void sendParameters() override { SetBlurScale(BlurScale); }

  Vec2 size_{};
  engine::Slot BLUR_CENTER{};
  engine::Slot BLUR_SCALE{};
};

}  // namespace kelsa
