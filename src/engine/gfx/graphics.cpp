/*
 * Keeps the GL context's textures by file and settings, samplers by settings, and target memory by
 * tag and size. The caches own a share of textures and samplers, but hold target memory weakly, so
 * it lives as long as its users. bindTexture works on the current context, so activate must have
 * run before it.
 */
#include "engine/gfx/graphics.h"

#include <GLES3/gl3.h>
// The extension header needs the one above first.
#include <GLES2/gl2ext.h>

#include "engine/core/cache.h"
#include "engine/core/log.h"
#include "engine/core/resource_error.h"

namespace kelsa::engine {

Graphics::Graphics(Log& log, const FileSystem& files, std::shared_ptr<Surface> surface)
    : log(log),
      materials(*this, log, files),
      files_(files),
      surface_(surface ? std::move(surface) : makeOffscreenSurface()),
      white_(std::make_shared<TextureStream>(IVec2(1), PixelFormat::R8G8B8A8, 255)) {
  // The GL calls below need a current context.
  activate();
  const std::string_view extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  has_border_clamp_ = extensions.find("_texture_border_clamp") != extensions.npos;
  glDisable(GL_DITHER);
}

TexturePtr Graphics::loadTexture(const TextureFileMetadata& metadata) {
  try {
    return findOrMake(textures_, metadata, [&] { return TextureEntity::fromFile(files_, metadata); });
  } catch (const ResourceError& error) {
    log.ERROR(error.what());
    return nullptr;
  }
}

void Graphics::collect() {
  materials.collect();
  dropUnheld(textures_);
  std::erase_if(storages_, [](const auto& entry) { return entry.second.expired(); });
  // The sweep comes last, so that GL objects dropped by the lines above are deleted in the same
  // call.
  activate().sweep();
}

void Graphics::finish() {
  activate();
  glFinish();
}

GlNames& Graphics::activate() {
  surface_->makeCurrent();
  return *names_;
}

void Graphics::bindTexture(int unit, TextureEntity* texture) {
  if (!texture) texture = &white_;
  glActiveTexture(GL_TEXTURE0 + unit);
  texture->bind(*names_);
  // The sampler takes the bare unit number, not GL_TEXTURE0 plus unit, and overrides the texture's
  // own sampling parameters.
  glBindSampler(unit, samplerFor(texture->sampling()));
}

std::shared_ptr<TargetStorage> Graphics::storageFor(SwapTag tag, IVec2 size) {
  auto fresh = std::make_shared<TargetStorage>();
  if (tag == SwapTag::Unique) return fresh;
  std::weak_ptr<TargetStorage>& shared = storages_[{tag, size.x, size.y}];
  // The local pointer keeps the new storage alive until lock takes a share, since the map's weak
  // pointer alone would let it expire at once.
  if (shared.expired()) shared = fresh;
  return shared.lock();
}

// Sampling lives in sampler objects because targets that share their memory may filter and wrap differently.
unsigned Graphics::samplerFor(const Sampling& sampling) {
  GlName& sampler = samplers_[sampling];
  if (sampler) return sampler.id();

  const GLint wraps[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE,
                         has_border_clamp_ ? GL_CLAMP_TO_BORDER_EXT : GL_CLAMP_TO_EDGE};
  constexpr GLint kFilters[] = {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
  const GLint filter = kFilters[static_cast<int>(sampling.filter)];
  sampler = names_->create(GlKind::Sampler);
  glSamplerParameteri(sampler.id(), GL_TEXTURE_WRAP_S, wraps[static_cast<int>(sampling.wrap_s)]);
  glSamplerParameteri(sampler.id(), GL_TEXTURE_WRAP_T, wraps[static_cast<int>(sampling.wrap_t)]);
  glSamplerParameteri(sampler.id(), GL_TEXTURE_MIN_FILTER, filter);
  // Magnification knows no mipmaps, so the mipmapped filter becomes GL_LINEAR here.
  glSamplerParameteri(sampler.id(), GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
  return sampler.id();
}

}  // namespace kelsa::engine
