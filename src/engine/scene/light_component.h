#pragma once

#include "engine/scene/camera_component.h"

namespace kelsa::engine {

enum class ShadowType { ST_HARD, ST_SOFT };

/// Lights every lit material. Ambient lights add up; of the others the first kMaxLights count.
class LightComponent : public Component {
 public:
  static constexpr std::size_t kMaxLights = 4;

  LightComponent(Engine& engine, LightType type);
  ~LightComponent() override;

  void SetColor(Vec3 color) { color_ = color; }
  /// Where the light shines to, in its node's frame; at first -z.
  void SetLocalDirection(Vec3 direction);
  /// The distance at which a point or spot light has faded out.
  void SetRange(float range) { range_ = range; }
  /// The full opening of a spot light's cone, in radians.
  void SetLightAngle(float angle) { angle_ = angle; }

  /// Of the lights that count and have shadows on, the oldest casts them.
  void EnableShadowCaster(ShadowType type) { shadow_type_ = type; }
  void DisableShadowCaster() { shadow_type_.reset(); }

  /// The cameras that draw the shadow maps of opaque and of transparent objects, there once the light is
  /// attached. They look where the light shines, at the objects of their layer masks on any sequence. Each
  /// fits its projection by itself until it is given one; it then stands at the light's node. Deactivating
  /// one leaves out its shadows.
  [[nodiscard]] CameraComponent& GetShadowCamera() const { return *shadow_cameras_[0]; }
  [[nodiscard]] CameraComponent& GetTransparentShadowCamera() const { return *shadow_cameras_[1]; }

  [[nodiscard]] std::optional<ShadowType> shadowType() const { return shadow_type_; }
  [[nodiscard]] LightType type() const { return type_; }
  [[nodiscard]] Vec3 color() const { return color_; }
  [[nodiscard]] Vec3 worldDirection() const;
  [[nodiscard]] float range() const { return range_; }
  [[nodiscard]] float angle() const { return angle_; }

 private:
  void onAttach() override;

  Engine& engine_;
  LightType type_;
  Vec3 color_{1.0F};
  Vec3 direction_{0.0F, 0.0F, -1.0F};
  float range_ = 10.0F;
  float angle_ = glm::radians(60.0F);
  std::optional<ShadowType> shadow_type_;
  std::array<CameraComponent*, 2> shadow_cameras_{};
};

}  // namespace kelsa::engine
