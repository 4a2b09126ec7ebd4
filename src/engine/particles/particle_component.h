#pragma once

#include "engine/particles/emitter.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine {

/// Has a render component draw an emitter's particles as billboards, in one call for each pass.
class ParticleComponent : public Component {
 public:
  /// The render component is one that the node got before this one.
  ParticleComponent(Engine& engine, RenderComponent& render);
  ~ParticleComponent() override;

  /// Forgets the earlier emitter with its passes. Nothing is drawn until the next CreateResource.
  void setEmitter(std::shared_ptr<ParticleEmitter> emitter);

  /// Loads what was pushed to the render component. False, with an error line, when something does not load
  /// or a pass reads what the emitter does not supply. There must be an emitter.
  [[nodiscard]] bool CreateResource();

 private:
  void sendToRender();

  Graphics& graphics_;
  RenderComponent& render_;
  std::shared_ptr<ParticleEmitter> emitter_;
  Slot clock_;
  Slot size_;
  Slot sheet_;
  std::optional<std::uint64_t> uploaded_;  ///< The revision that the mesh holds.
};

}  // namespace kelsa::engine
