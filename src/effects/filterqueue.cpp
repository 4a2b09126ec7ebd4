/*
 * Keeps a pool of offscreen cameras, each with its own render target, and gives one to each chain.
 * `taken_` divides the pool: the entries before it have a quad and a chain, the rest are idle.
 * Createfilter takes the next idle one and returns the texture that it renders to. Initialize has
 * to come first, because the new cameras copy the main camera's view.
 */
#include "effects/filterqueue.h"

#include <tuple>

#include "engine/scene/engine.h"
#include "framework/nodes/defiend.h"

namespace kelsa {
namespace {

using namespace dorviknode;
using engine::ShaderEntity::TEXTURE_DIFFUSE;

// The place in the list, counted from 1 in each call, becomes the queue number: three effects get
// 1, 2 and 3. The camera is handed a plain pointer, so the caller has to keep the chain in
// `filter` or `mainposteffect_`.
void attachInOrder(const filterqueue::Chain& chain, CameraNode& camera) {
  int queue = 0;
  for (const auto& effect : chain) {
    effect->SetQueue(++queue);
    camera.AttachPostEffect(effect.get());
  }
}

}  // namespace

void filterqueue::Initialize(CameraNode& maincamera, int num, IVec2 resolution) {
  maincamera_ = &maincamera;
  mainposteffect_.clear();
  rectnum_ = num;
  ResetCustomFilter(resolution);
}

void filterqueue::ResetCustomFilter(IVec2 resolution) {
  dropCameras();
  context_.engine.collect();
  if (!hasMainCamera()) return;
  for (int i = 1; i <= rectnum_; ++i)
    cameras_.push_back(CreateCamera(defiend::tavro_camera_min_sequence + i, resolution));
}

engine::TexturePtr filterqueue::Createfilter(const Chain& rectfilter) {
  if (taken_ == cameras_.size()) {
    context_.log.ERROR("there are no spare cameras ");
    return nullptr;
  }
  auto& [camera, rendertarget, quadnode, filter] = cameras_[taken_++];
  quadnode = std::make_unique<QuadNode>(context_);
  std::ignore = quadnode->CreateResource(defiend::blit_material_path, true);
  quadnode->SetSequence(camera->GetSequence());
  // May still be null here: SetCustomTexture reaches the taken cameras later, so the two calls can
  // come in either order.
  quadnode->SetParameter(TEXTURE_DIFFUSE, tex_);
  filter = rectfilter;
  attachInOrder(filter, *camera);
  camera->Activate();
  return rendertarget->GetAttachment();
}

void filterqueue::SetCustomTexture(engine::TexturePtr customtex) {
  tex_ = std::move(customtex);
  // Cameras from `taken_` on have no quad yet; they pick up `tex_` in Createfilter.
  for (std::size_t i = 0; i < taken_; ++i) cameras_[i].quadnode->SetParameter(TEXTURE_DIFFUSE, tex_);
}

void filterqueue::AttachMaincamera(const Chain& rectfilter) {
  if (!hasMainCamera()) return;
  attachInOrder(rectfilter, *maincamera_);
  // Appended, so that ClearMaincameraAttach can disable the effects of several calls.
  mainposteffect_.insert(mainposteffect_.end(), rectfilter.begin(), rectfilter.end());
}

void filterqueue::ClearMaincameraAttach() {
  for (const auto& effect : mainposteffect_) effect->Disable();
  mainposteffect_.clear();
  context_.engine.collect();
}

void filterqueue::Clear() {
  maincamera_ = nullptr;
  rectnum_ = 0;
  dropCameras();
  ClearMaincameraAttach();
}

bool filterqueue::hasMainCamera() const {
  if (!maincamera_) context_.log.ERROR("can't get maincamera");
  return maincamera_ != nullptr;
}

filterqueue::FilterCamera filterqueue::CreateCamera(int sequence, IVec2 resolution) const {
  auto target = std::make_shared<engine::RenderTargetEntity>(
      context_.engine.graphics, engine::RenderTargetMetadata{.size = resolution, .clear_color = Vec4(1)});
  auto camera = std::make_unique<CameraNode>(context_);
  // The view is copied once, so later moves of the main camera do not reach this one. Callers
  // check hasMainCamera first.
  const Vec3 position = maincamera_->GetWorldPosition();
  camera->CreateRealCameraProjection(maincamera_->GetNear(), maincamera_->GetFar());
  camera->LookAt(position, position + maincamera_->GetForward(), maincamera_->GetUp());
  camera->SetSequence(sequence);
  camera->AttachRenderTarget(target);
  camera->Recalculate();
  return {std::move(camera), std::move(target)};
}

// An effect is free for another chain once its camera is gone.
void filterqueue::dropCameras() {
  cameras_.clear();
  // Has to go back to 0 with the pool, as Createfilter compares it with the pool's size and
  // SetCustomTexture indexes up to it.
  taken_ = 0;
  tex_.reset();
}

}  // namespace kelsa
