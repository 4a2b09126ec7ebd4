#pragma once

#include "engine/gfx/pipeline.h"
#include "engine/scene/shadow_pass.h"

namespace kelsa::engine {

class CameraComponent;
class Engine;
class LightComponent;
class RenderComponent;
class RenderTargetEntity;

/// The components that exist, oldest first. Each enters and leaves its list by itself.
struct Scene {
  std::vector<RenderComponent*> renders;
  std::vector<CameraComponent*> cameras;
  std::vector<LightComponent*> lights;
};

/// Draws one frame of a scene. Within a camera the order is: render queue, then (from the transparent queue
/// on) back to front, then age.
class Renderer {
 public:
  explicit Renderer(Engine& engine);

  void draw();

  Pipeline pipeline;

 private:
  struct SortKey {
    int queue;
    float depth;
    std::size_t index;
  };

  void sendLights();
  void drawCamera(CameraComponent& camera);
  void gather(const CameraComponent& camera);
  void gather(const CameraComponent& camera, const RenderComponent& render);
  void clear(RenderTargetEntity& target);

  Engine& engine_;
  ShadowPass shadows_;
  LightType main_light_ = LightType::LT_AMBIENT;
  bool screen_cleared_ = false;
  // Kept between frames for their memory.
  std::vector<CameraComponent*> cameras_;
  std::vector<DrawCall> gathered_;
  std::vector<SortKey> keys_;
  std::vector<DrawCall> sorted_;
};

}  // namespace kelsa::engine
