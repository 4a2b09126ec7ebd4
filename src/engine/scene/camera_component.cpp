/*
 * Turns a lens and a pose into view and projection matrices, and uses them for shader globals,
 * picking and culling. Position, forward and up are stored relative to the node's rotation, so the
 * camera follows its node without being told. Changes to lens or pose reach the matrices at the
 * next Recalculate; PickRay and isVisible work with the stored ones until then. A camera lists
 * itself in the scene for as long as it lives.
 */
#include "engine/scene/camera_component.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "engine/scene/engine.h"
#include "engine/scene/transform_component.h"

namespace kelsa::engine {
namespace {

constexpr float kDefaultFov = glm::radians(60.0F);

bool isFinite(const Mat4& matrix) {
  // One infinite or NaN entry leaves the sum infinite or NaN, and opposite infinities add up to
  // NaN, so a single test covers all sixteen.
  const Vec4 sum = matrix[0] + matrix[1] + matrix[2] + matrix[3];
  return std::isfinite(sum.x + sum.y + sum.z + sum.w);
}

}  // namespace

CameraComponent::CameraComponent(Engine& engine, std::optional<IVec2> resolution)
    : engine_(engine), resolution_(resolution), fov_(kDefaultFov) {
  engine_.scene.cameras.push_back(this);
}

CameraComponent::~CameraComponent() {
  // Finds nothing, harmlessly, if the camera was taken off the list before, as a light does with
  // its shadow cameras.
  std::erase(engine_.scene.cameras, this);
}

void CameraComponent::setLens(Lens lens, float near, float far) {
  lens_ = lens;
  near_ = near;
  far_ = far;
  fov_ = kDefaultFov;
  aspect_.reset();
  automatic_lens = false;
}

void CameraComponent::CreateRealCameraProjection(float near, float far) {
  setLens(Lens::RealCamera, near, far);
}

void CameraComponent::CreatePerspectiveProjection(float near, float far) {
  setLens(Lens::Perspective, near, far);
}

void CameraComponent::CreatePerspectiveProjection(float fov, float aspect, float near, float far) {
  setLens(Lens::Perspective, near, far);
  // Set after setLens, which puts back the default angle and clears the aspect.
  fov_ = fov;
  aspect_ = aspect;
}

void CameraComponent::CreateOrthographiProjection(float width, float height) {
  CreateOrthographiProjection(width, height, near_, far_);
}

void CameraComponent::CreateOrthographiProjection(float width, float height, float near, float far) {
  setLens(Lens::Orthographic, near, far);
  extent_ = {width, height};
}

void CameraComponent::LookAt(Vec3 eye, Vec3 at, Vec3 up) {
  // The node moves first, because aim stores the eye relative to it. Without a transform the
  // offset alone carries the eye.
  if (node() && node()->transform()) node()->transform()->SetWorldPosition(eye);
  aim(eye, at - eye, up);
}

void CameraComponent::aim(Vec3 position, Vec3 forward, Vec3 up) {
  SetPosition(position);
  SetForward(forward);
  up_ = glm::conjugate(nodeRotation()) * up;
}

void CameraComponent::SetPosition(Vec3 position) {
  // The conjugate undoes the rotation that GetPosition applies. The node's scale plays no part: an
  // offset of 2 stays 2 units in the world.
  offset_ = glm::conjugate(nodeRotation()) * (position - Vec3(worldTransform()[3]));
}

void CameraComponent::SetForward(Vec3 forward) {
  // A zero vector has no direction and would normalize to NaN, so the old one stays.
  if (forward != Vec3(0.0F)) forward_ = glm::conjugate(nodeRotation()) * glm::normalize(forward);
}

Vec3 CameraComponent::GetPosition() const {
  return Vec3(worldTransform()[3]) + nodeRotation() * offset_;
}

Quat CameraComponent::nodeRotation() const {
  return node() && node()->transform() ? node()->transform()->GetWorldRotation() : kNoRotation;
}

IVec2 CameraComponent::GetCameraResolution() const {
  if (resolution_) return *resolution_;
  return target_ ? target_->size() : engine_.GetResolution();
}

Mat4 CameraComponent::makeProjection() const {
  if (lens_ == Lens::Orthographic) {
    const Vec2 half = extent_ * 0.5F;
    return glm::ortho(-half.x, half.x, -half.y, half.y, near_, far_);
  }
  // At least one pixel a side, so that the aspect never divides by zero.
  const Vec2 size = glm::max(GetCameraResolution(), 1);
  const float aspect = aspect_.value_or(size.x / size.y);
  float top = near_ * std::tan(fov_ * 0.5F);
  // Keeps the angle along the longer side: at 1280 x 720 and near 0.1, top falls from 0.058 to
  // 0.032 and the half width becomes 0.058, which is 60 degrees across.
  if (lens_ == Lens::RealCamera && aspect > 1.0F) top /= aspect;
  return glm::frustum(-top * aspect, top * aspect, -top, top, near_, far_);
}

bool CameraComponent::Recalculate() {
  const Vec3 eye = GetPosition();
  const Mat4 view = glm::lookAt(eye, eye + GetForward(), GetUp());
  const Mat4 projection = makeProjection();
  // Catches an up vector parallel to forward, equal planes or an orthographic extent of 0. Both
  // matrices are tested before either is stored, so they stay a matching pair.
  if (!isFinite(view) || !isFinite(projection)) return false;
  view_ = view;
  projection_ = projection;
  return true;
}

void CameraComponent::send(IVec2 size, Parameters& globals) const {
  using namespace ShaderEntity;
  globals.set(CAMERA_VIEW, GetView());
  globals.set(CAMERA_PROJECTION, GetProject());
  globals.set(CAMERA_VIEWPROJ, GetViewProj());
  globals.set(CAMERA_WORLDPOSITION, GetPosition());
  globals.set(CAMERA_RANGE, Vec2(GetNear(), GetFar()));
  globals.set(CAMERA_RESOLUTION, Vec2(size));
}

Ray CameraComponent::PickRay(Vec2 point) const {
  const Mat4 to_world = glm::inverse(GetViewProj());
  const auto unproject = [&](float depth) {
    const Vec4 world = to_world * Vec4(point, depth, 1.0F);
    // Dividing by w undoes the perspective. Depth -1 is the near plane and 1 the far one.
    return Vec3(world) / world.w;
  };
  return {unproject(-1.0F), glm::normalize(unproject(1.0F) - unproject(-1.0F))};
}

bool CameraComponent::isVisible(const Box& box, const Mat4& world) const {
  const Mat4 to_clip = GetViewProj() * world;
  unsigned all_outside = 0b111111;  // One bit for each plane of the frustum.
  for (int i = 0; i < 8; ++i) {
    const Vec4 corner = to_clip * Vec4(box.corner(i), 1.0F);
    for (int axis = 0; axis < 3; ++axis) {
      // Bits 0 to 2 stand for the low sides of x, y and z, bits 3 to 5 for the high ones. A corner
      // on the inner side of a plane clears its bit.
      if (corner[axis] >= -corner.w) all_outside &= ~(1U << axis);
      if (corner[axis] <= corner.w) all_outside &= ~(8U << axis);
    }
  }
  // A bit that is left means all eight corners lie beyond the same plane. A box beyond no single
  // plane counts as visible, even if it just passes a corner of the frustum.
  return all_outside == 0;
}

RenderTargetPtr CameraComponent::CreateRenderTarget() {
  // Without a fixed resolution, a target attached earlier still gives the size here.
  target_ = std::make_shared<RenderTargetEntity>(
      engine_.graphics, RenderTargetMetadata{.size = GetCameraResolution(), .depth = true});
  return target_;
}

RenderTargetEntity& CameraComponent::target() const {
  return target_ ? *target_ : engine_.screen();
}

}  // namespace kelsa::engine
