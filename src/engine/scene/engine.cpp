/*
 * Keeps one screen target that is made on demand, and passes memory collection on to the
 * subsystems and the graphics.
 */
#include "engine/scene/engine.h"

#include "engine/scene/post_effect_script.h"

namespace kelsa::engine {

Engine::Engine(Log& log, const CoreSettings& settings, std::shared_ptr<Surface> surface)
    : Core(log, settings), graphics(log, files, std::move(surface)), renderer(*this) {}

void Engine::SetResolution(IVec2 size) {
  if (size.x <= 0 || size.y <= 0 || size == resolution_) return;
  resolution_ = size;
  // Ends references from earlier screen() calls; the next call makes a target of the new size.
  screen_.reset();
}

RenderTargetEntity& Engine::screen() {
  if (!screen_) {
    screen_ = std::make_unique<RenderTargetEntity>(
        graphics, RenderTargetMetadata{.size = resolution_, .clear_color = {0, 0, 0, 1}, .depth = true});
  }
  return *screen_;
}

void Engine::collect() {
  for (const auto& [type, subsystem] : subsystems_) {
    // A subsystem whose constructor threw leaves an empty slot in the map.
    if (subsystem) subsystem->collect();
  }
  graphics.collect();
}

}  // namespace kelsa::engine
