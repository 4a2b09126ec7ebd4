/*
 * Creates offscreen images and binds, clears, copies and reads them. A target either takes its GL
 * objects from a storage that Graphics finds by tag and size, adding only what that storage lacks,
 * or wraps a frame buffer of the host and then has no storage. The operations go through
 * pushRegion(), which makes the context current, binds the frame buffer and sets the viewport, so
 * each of them leaves this target as the destination.
 */
#include "engine/gfx/render_target.h"

#include <GLES3/gl3.h>

#include "engine/gfx/graphics.h"

namespace kelsa::engine {
namespace {

// A size of 0 x 720 becomes 1 x 720, because GL cannot allocate a texture with an empty side.
RenderTargetMetadata withDrawableSize(RenderTargetMetadata metadata) {
  metadata.size = glm::clamp(metadata.size, 1, kMaxTextureSide);
  return metadata;
}

// Attaches to whichever frame buffer is bound, so the caller binds the storage's own first. The
// texture's size is fixed from here on.
void attachColor(GlNames& names, TargetStorage& storage, IVec2 size) {
  storage.color = names.create(GlKind::Texture);
  glBindTexture(GL_TEXTURE_2D, storage.color.id());
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, storage.color.id(), 0);
}

void attachDepth(GlNames& names, TargetStorage& storage, IVec2 size) {
  storage.depth = names.create(GlKind::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, storage.depth.id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, storage.depth.id());
}

}  // namespace

// size() reads metadata_ during initialisation, so metadata_ must stay declared before attachment_
// and storage_.
RenderTargetEntity::RenderTargetEntity(Graphics& graphics, const RenderTargetMetadata& metadata)
    : graphics_(graphics),
      metadata_(withDrawableSize(metadata)),
      storage_(graphics.storageFor(metadata_.tag, size())) {
  GlNames& names = graphics.activate();
  // A post effect may make a target between pushing another and drawing into it.
  GLint pushed = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &pushed);
  // A second target with the same shared tag and size finds the names in place and creates
  // nothing.
  if (!storage_->framebuffer) storage_->framebuffer = names.create(GlKind::Framebuffer);
  framebuffer_ = storage_->framebuffer.id();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (!storage_->color) attachColor(names, *storage_, size());
  glBindFramebuffer(GL_FRAMEBUFFER, pushed);
  // The texture holds the storage as its owner, so a material can go on sampling it after the
  // target is gone.
  attachment_ = std::make_shared<TextureEntity>(storage_->color.id(), size(), metadata_.sampling, storage_);
}

RenderTargetEntity::RenderTargetEntity(Graphics& graphics, const RenderTargetMetadata& metadata,
                                       unsigned framebuffer, unsigned texture)
    : graphics_(graphics),
      metadata_(withDrawableSize(metadata)),
      framebuffer_(framebuffer),
      attachment_(std::make_shared<TextureEntity>(texture, size(), metadata_.sampling)) {}

void RenderTargetEntity::PushRenderTarget() {
  pushRegion({0, 0}, size());
}

void RenderTargetEntity::pushRegion(IVec2 origin, IVec2 extent) {
  graphics_.activate();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(origin.x, origin.y, extent.x, extent.y);
}

void RenderTargetEntity::copyFrom(const RenderTargetEntity& source) {
  PushRenderTarget();
  // Only the reading side changes; the drawing side is still this target from the push above.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, source.framebuffer_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const IVec2 from = source.size();
  glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, size().x, size().y, GL_COLOR_BUFFER_BIT,
                    from == size() ? GL_NEAREST : GL_LINEAR);
  // Binds both sides again, so that later reads do not come from the source.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void RenderTargetEntity::clearColor() {
  PushRenderTarget();
  const Vec4& color = metadata_.clear_color;
  // glClear obeys the colour mask, and the pass drawn last may have switched channels off.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

// The push comes first because attachDepth() works on the bound frame buffer. Over a host's frame
// buffer there is no storage_, so nothing is attached.
void RenderTargetEntity::clearDepthAndStencil() {
  PushRenderTarget();
  // Made on first use: while there is none, a software renderer can skip what an opaque picture covers.
  if (metadata_.depth && storage_ && !storage_->depth) attachDepth(graphics_.activate(), *storage_, size());
  // A pass with DEPTH_MASK_OFF would otherwise turn the depth clear into nothing.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

TextureStream RenderTargetEntity::read() {
  PushRenderTarget();
  TextureStream image(size(), PixelFormat::R8G8B8A8);
  glReadPixels(0, 0, size().x, size().y, GL_RGBA, GL_UNSIGNED_BYTE, image.bytes.data());
  // GL delivers the bottom row first, while a stream starts with the top row.
  image.flipVertically();
  return image;
}

}  // namespace kelsa::engine
