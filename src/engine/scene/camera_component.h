#pragma once

#include "engine/scene/post_effect_entity.h"
#include "engine/scene/render_component.h"

namespace kelsa::engine {

struct Ray {
  Vec3 origin{};
  Vec3 direction{};
};

/// Draws the render components of its sequence, into its render target or else onto the screen. Cameras draw
/// in ascending order of their sequences. A new one is inactive.
///
/// The matrices are those of the last Recalculate, which also runs before the camera draws.
class CameraComponent : public Component {
 public:
  /// Without a resolution it has that of what it draws into.
  explicit CameraComponent(Engine& engine, std::optional<IVec2> resolution = std::nullopt);
  ~CameraComponent() override;

  /// A phone camera's lens: 60 degrees along the picture's longer side.
  void CreateRealCameraProjection(float near, float far);
  /// 60 degrees from top to bottom.
  void CreatePerspectiveProjection(float near, float far);
  /// `fov` from top to bottom, in radians; `aspect` is width over height.
  void CreatePerspectiveProjection(float fov, float aspect, float near, float far);
  /// The short form keeps the planes.
  void CreateOrthographiProjection(float width, float height);
  void CreateOrthographiProjection(float width, float height, float near, float far);

  /// Moves the node to the eye. From then on the camera moves and turns with its node.
  void LookAt(Vec3 eye, Vec3 at, Vec3 up);
  /// These three are in the world's frame and leave the node where it is.
  void aim(Vec3 position, Vec3 forward, Vec3 up);
  void SetPosition(Vec3 position);
  void SetForward(Vec3 forward);

  [[nodiscard]] Vec3 GetPosition() const;
  [[nodiscard]] Vec3 GetForward() const { return nodeRotation() * forward_; }
  [[nodiscard]] Vec3 GetUp() const { return nodeRotation() * up_; }
  [[nodiscard]] float GetNear() const { return near_; }
  [[nodiscard]] float GetFar() const { return far_; }
  [[nodiscard]] IVec2 GetCameraResolution() const;

  /// False, keeping the old matrices, when the view or the projection is degenerate.
  bool Recalculate();
  [[nodiscard]] const Mat4& GetView() const { return view_; }
  [[nodiscard]] const Mat4& GetProject() const { return projection_; }
  [[nodiscard]] Mat4 GetViewProj() const { return projection_ * view_; }
  /// Sets the CAMERA_ slots for a target of that size.
  void send(IVec2 size, Parameters& globals) const;

  /// The ray from the near plane through a point given from -1 to 1 on each axis, y up.
  [[nodiscard]] Ray PickRay(Vec2 point) const;
  /// Whether the box may show; `world` places it.
  [[nodiscard]] bool isVisible(const Box& box, const Mat4& world = Mat4(1.0F)) const;

  void Activate() { active_ = true; }
  void Deactivate() { active_ = false; }
  [[nodiscard]] bool isActive() const { return active_; }
  void SetSequence(int sequence) { sequence_ = sequence; }
  [[nodiscard]] int GetSequence() const { return sequence_; }
  void AddLayerMask(unsigned mask) { layer_mask_ |= mask; }
  void EraseLayerMask(unsigned mask) { layer_mask_ &= ~mask; }
  [[nodiscard]] unsigned layerMask() const { return layer_mask_; }

  void AttachRenderTarget(RenderTargetPtr target) { target_ = std::move(target); }
  /// Makes a private target of the camera's resolution and attaches it.
  RenderTargetPtr CreateRenderTarget();
  [[nodiscard]] RenderTargetEntity& target() const;
  [[nodiscard]] bool hasOwnTarget() const { return target_ != nullptr; }

  PostEffectChain post_effects;
  /// Whether the projection of a shadow camera is still left to its light. Choosing one clears it.
  bool automatic_lens = false;

 private:
  enum class Lens { RealCamera, Perspective, Orthographic };

  void setLens(Lens lens, float near, float far);
  [[nodiscard]] Mat4 makeProjection() const;
  [[nodiscard]] Quat nodeRotation() const;

  Engine& engine_;
  std::optional<IVec2> resolution_;
  Lens lens_ = Lens::RealCamera;
  float fov_;
  std::optional<float> aspect_;
  Vec2 extent_{2.0F};
  float near_ = 0.1F;
  float far_ = 100.0F;
  Vec3 offset_{0.0F};
  Vec3 forward_{0.0F, 0.0F, -1.0F};
  Vec3 up_{0.0F, 1.0F, 0.0F};
  Mat4 view_{1.0F};
  Mat4 projection_{1.0F};
  bool active_ = false;
  int sequence_ = 0;
  unsigned layer_mask_ = kDefaultLayerMask;
  RenderTargetPtr target_;
};

}  // namespace kelsa::engine
