#pragma once

#include "engine/gfx/pipeline.h"

namespace kelsa::engine {

class CameraComponent;
class Engine;
class LightComponent;

/// A point light's map holds the faces +x, +y, +z, -x, -y and -z of a cube, row by row from the bottom.
inline constexpr IVec2 kCubeTiles{3, 2};

/// Draws the two shadow maps of a light and sets the slots with which shaders/shadow.shader reads them.
class ShadowPass {
 public:
  explicit ShadowPass(Engine& engine) : engine_(engine) {}

  void draw(Pipeline& pipeline);
  /// Whether a light cast shadows in the last `draw`.
  [[nodiscard]] bool active() const { return maps_sent_; }

 private:
  /// Returns the box around the casters; nothing without any.
  std::optional<Box> gather(const CameraComponent& camera, bool transparent);
  /// Leaves the view of each face in `views`.
  void drawMap(Pipeline& pipeline, const LightComponent& light, CameraComponent& camera, Vec3 eye,
               std::span<Mat4> views);
  void drawMaps(Pipeline& pipeline, const LightComponent& light);
  void send(Pipeline& pipeline, std::string_view slot, Parameter value);

  Engine& engine_;
  bool maps_sent_ = false;
  std::vector<DrawCall> casters_;
};

}  // namespace kelsa::engine
