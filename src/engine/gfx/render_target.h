#pragma once

#include "engine/gfx/texture.h"

namespace kelsa::engine {

class Graphics;

/// Targets of one shared tag and one size are the same memory, so a pass must never read its own tag.
enum class SwapTag { Unique, PostEffectA, PostEffectB, QueueA, QueueB };

struct RenderTargetMetadata {
  IVec2 size{};  ///< Brought into the range 1 to kMaxTextureSide.
  SwapTag tag = SwapTag::Unique;
  Vec4 clear_color{0.0F};
  bool depth = false;  ///< With a depth-stencil attachment, from its first clear on.
  Sampling sampling;
};

/// The GL objects of an offscreen image.
struct TargetStorage {
  GlName framebuffer;
  GlName color;
  GlName depth;
};

/// An offscreen image: cameras and post effects draw into it, materials read its colour attachment.
class RenderTargetEntity {
 public:
  RenderTargetEntity(Graphics& graphics, const RenderTargetMetadata& metadata);

  /// Over a frame buffer and its colour texture, both of which the host keeps.
  RenderTargetEntity(Graphics& graphics, const RenderTargetMetadata& metadata, unsigned framebuffer,
                     unsigned texture);

  /// Makes it the destination of the draws that follow.
  void PushRenderTarget();
  /// The same for a part of it, in pixels from its bottom-left corner.
  void pushRegion(IVec2 origin, IVec2 extent);

  /// Copies `source` into it, pixel for pixel when the two have one size, and pushes it. Far cheaper than a
  /// draw for a software renderer.
  void copyFrom(const RenderTargetEntity& source);

  /// These two also push the target.
  void clearColor();
  void clearDepthAndStencil();

  [[nodiscard]] const TexturePtr& GetAttachment() const { return attachment_; }
  [[nodiscard]] IVec2 size() const { return metadata_.size; }
  [[nodiscard]] const RenderTargetMetadata& metadata() const { return metadata_; }
  [[nodiscard]] unsigned framebuffer() const { return framebuffer_; }
  void setClearColor(Vec4 color) { metadata_.clear_color = color; }

  /// The picture as R8G8B8A8, the right way up.
  [[nodiscard]] TextureStream read();

 private:
  Graphics& graphics_;
  RenderTargetMetadata metadata_;
  unsigned framebuffer_ = 0;
  TexturePtr attachment_;
  std::shared_ptr<TargetStorage> storage_;
};

using RenderTargetPtr = std::shared_ptr<RenderTargetEntity>;

}  // namespace kelsa::engine
