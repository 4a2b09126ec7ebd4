#pragma once

#include "effects/pass.h"

namespace kelsa {

/// The horizontal and the vertical half of a Gaussian blur.
struct GaussianPair {
  GaussianPair() = default;
  explicit GaussianPair(engine::PostEffectEntity& host) : GAUSSIAN_STEP(uniformSlot(host, "GAUSSIAN_STEP")) {
    internalSlot(host, "GAUSSUAN_COORDNATE");
    RoGuassX = host.CreateRenderObject(effectMaterial("gaussianblur"));
    RoGuassY = host.CreateRenderObject(effectMaterial("gaussianblur"));
  }

  /// In texture units.
  void setStep(Vec2 step) const {
    RoGuassX->SetParameter(GAUSSIAN_STEP, Vec2(step.x, 0));
    RoGuassY->SetParameter(GAUSSIAN_STEP, Vec2(0, step.y));
  }

  engine::Slot GAUSSIAN_STEP{};
  engine::RenderObjectPtr RoGuassX;
  engine::RenderObjectPtr RoGuassY;
};

}  // namespace kelsa
