#include "effects/pass.h"
#include "effects/post/modules.h"

namespace kelsa {
namespace {

using namespace engine;

/// Morphological anti-aliasing. It works on the camera's own picture, whose edges no effect has softened.
class Mlaa : public PostEffectScript {
 public:
  int Initialize(PostEffectEntity& host, Vec2 size) override {
    TEXTURE_DIFFUSE_POINT = uniformSlot(host, "TEXTURE_DIFFUSE_POINT");
    TEXTURE_NEIGHBOR_BLEND = uniformSlot(host, "TEXTURE_NEIGHBOR_BLEND");
    uniformSlot(host, "TEXTURE_AREAMAP");
    PIXEL_SIZE = uniformSlot(host, "PIXEL_SIZE");
    edge_detection_ = host.CreateRenderObject("comm:/documents/material/edgedetection.material");
    gamma_copy_ = host.CreateRenderObject("comm:/documents/material/simplegamma.material");
    blend_weight_ = host.CreateRenderObject("comm:/documents/material/blendweight.material");
    neighbor_blend_ = host.CreateRenderObject("comm:/documents/material/neighborblend.material");
    host_ = &host;
    Resizeview(size);
    return Queue;
  }

  void Resizeview(Vec2 size) override {
    for (const auto& object : {edge_detection_, blend_weight_, neighbor_blend_})
      object->SetParameter(PIXEL_SIZE, 1.0F / size);
    // Through targets of another size the picture would be resampled, and its edges lost.
    if (!rt1_ || rt1_->size() != IVec2(glm::ceil(size))) makeTargets(size);
  }

  void Process(Pipeline& pipeline, RenderTargetEntity& Original, RenderTargetEntity& /*Scene*/,
               RenderTargetEntity& Output) override {
    drawPass(pipeline, *gamma_copy_, Original, *rt3_);
    // The weights need the edges both interpolated and exact.
    drawPass(pipeline, *edge_detection_, *rt3_, *rt1_);
    drawPass(pipeline, *edge_detection_, *rt3_, *rt2_);
    drawPass(pipeline, *blend_weight_, *rt1_, *rt3_);
    drawPass(pipeline, *gamma_copy_, Original, *rt1_);
    drawPass(pipeline, *neighbor_blend_, *rt1_, Output);
  }

 private:
  static constexpr int Queue = 310;

  void makeTargets(Vec2 size) {
    rt1_ = host_->CreateRenderTarget(SwapTag::Unique, size, TextureFilter::TF_LINEAR);
    rt2_ = host_->CreateRenderTarget(SwapTag::Unique, size, TextureFilter::TF_NEAREST);
    // With depth, in which the first copy marks the pixels on an edge: the weights pass only shades those.
    rt3_ = std::make_shared<RenderTargetEntity>(
        host_->engine.graphics,
        RenderTargetMetadata{
            .size = glm::ceil(size), .depth = true, .sampling = {.filter = TextureFilter::TF_NEAREST}});
    rt3_->clearDepthAndStencil();
    blend_weight_->SetParameter(TEXTURE_DIFFUSE_POINT, rt2_->GetAttachment());
    neighbor_blend_->SetParameter(TEXTURE_NEIGHBOR_BLEND, rt3_->GetAttachment());
  }

  PostEffectEntity* host_ = nullptr;
  Slot TEXTURE_DIFFUSE_POINT{};
  Slot TEXTURE_NEIGHBOR_BLEND{};
  Slot PIXEL_SIZE{};
  RenderObjectPtr edge_detection_;
  RenderObjectPtr gamma_copy_;
  RenderObjectPtr blend_weight_;
  RenderObjectPtr neighbor_blend_;
  RenderTargetPtr rt1_;
  RenderTargetPtr rt2_;
  RenderTargetPtr rt3_;
};

}  // namespace

ModulePtr makeMlaa() {
  return std::make_unique<Mlaa>();
}

}  // namespace kelsa
