#pragma once

#include "engine/scene/camera_component.h"
#include "framework/nodes/trans_node.h"

namespace kelsa::dorviknode {

class PostEffect;

/// A node with a camera. engine::CameraComponent explains the operations.
class CameraNode : public TransNode {
 public:
  explicit CameraNode(Context& context, std::optional<IVec2> resolution = std::nullopt);

  /// A view of a camera that belongs to `owner`: moving the view moves the owner, which outlives it.
  CameraNode(TransNode& owner, engine::CameraComponent& camera) : TransNode(ViewOf{owner}), camera(&camera) {}

  void AttachRenderTarget(engine::RenderTargetPtr target) { camera->AttachRenderTarget(std::move(target)); }
  engine::RenderTargetPtr CreateRenderTarget() { return camera->CreateRenderTarget(); }

  /// The effect stays with its owner. Null does nothing.
  void AttachPostEffect(const PostEffect* effect);
  void DetachPostEffect(const PostEffect& effect);

  void Activate() { camera->Activate(); }
  void Deactivate() { camera->Deactivate(); }
  void SetSequence(int seq) { camera->SetSequence(seq); }
  [[nodiscard]] int GetSequence() const { return camera->GetSequence(); }
  void AddLayerMask(unsigned mask) { camera->AddLayerMask(mask); }
  void EraseLayerMask(unsigned mask) { camera->EraseLayerMask(mask); }

  void CreateRealCameraProjection(float near, float far) { camera->CreateRealCameraProjection(near, far); }
  /// Unless both planes are given, the first two numbers go to the engine's short form.
  void CreatePerspectiveProjection(float r, float a, std::optional<float> near = {},
                                   std::optional<float> far = {});
  void CreateOrthographiProjection(float w, float h, std::optional<float> near = {},
                                   std::optional<float> far = {});

  void LookAt(Vec3 eye, Vec3 at, Vec3 up) { camera->LookAt(eye, at, up); }
  void SetPosition(Vec3 pos) { camera->SetPosition(pos); }
  void SetForward(Vec3 dir) { camera->SetForward(dir); }
  bool Recalculate() { return camera->Recalculate(); }

  [[nodiscard]] float GetNear() const { return camera->GetNear(); }
  [[nodiscard]] float GetFar() const { return camera->GetFar(); }
  [[nodiscard]] engine::Ray PickRay(Vec2 point) const { return camera->PickRay(point); }
  [[nodiscard]] const Mat4& GetView() const { return camera->GetView(); }
  [[nodiscard]] const Mat4& GetProject() const { return camera->GetProject(); }
  [[nodiscard]] Mat4 GetViewProj() const { return camera->GetViewProj(); }
  [[nodiscard]] bool isVisible(const Box& box) const { return camera->isVisible(box); }
  [[nodiscard]] Vec3 GetForward() const { return camera->GetForward(); }
  [[nodiscard]] Vec3 GetUp() const { return camera->GetUp(); }
  [[nodiscard]] Vec3 GetPosition() const { return camera->GetPosition(); }
  [[nodiscard]] IVec2 GetCameraResolution() const { return camera->GetCameraResolution(); }

  /// The camera component, despite the name.
  [[nodiscard]] engine::CameraComponent& GetNode() const { return *camera; }

  engine::CameraComponent* camera;
};

}  // namespace kelsa::dorviknode
