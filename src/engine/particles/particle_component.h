#pragma once

#include <optional>
#include <string>

#include "engine/particles/emitter.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine {

/// A pass that reads an attribute which neither the mesh nor the emitter supplies.
struct PassMisfit {
  std::size_t pass = 0;  ///< Counted from 0.
  std::string attribute;
  RenderObjectMaterialMetadata material;  ///< The pass's, which is gone from the render component.
};

/// Has a render component draw an emitter's particles as billboards, in one call for each pass.
class ParticleComponent : public Component {
 public:
  /// The render component is one that the node got before this one.
  ParticleComponent(Engine& engine, RenderComponent& render);
  ~ParticleComponent() override;

  /// Forgets the earlier emitter with its passes. Nothing is drawn until the next CreateResource.
  void setEmitter(std::shared_ptr<ParticleEmitter> emitter);

  /// Loads what was pushed to the render component. False when something does not load, with an error line,
  /// or when a pass reads what the emitter does not supply, which `misfit` then tells: only the caller knows
  /// where the pass came from. There must be an emitter.
  [[nodiscard]] bool CreateResource();
  /// Of the last CreateResource.
  [[nodiscard]] const std::optional<PassMisfit>& misfit() const { return misfit_; }

 private:
  void sendToRender();

  Graphics& graphics_;
  RenderComponent& render_;
  std::shared_ptr<ParticleEmitter> emitter_;
  Slot clock_;
  Slot size_;
  Slot sheet_;
  std::optional<std::uint64_t> uploaded_;  ///< The revision that the mesh holds.
  std::optional<PassMisfit> misfit_;
};

}  // namespace kelsa::engine
