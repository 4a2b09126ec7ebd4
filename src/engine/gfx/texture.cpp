/*
 * Keeps pixels in main memory until a draw needs them, then uploads them to GL. New pixels only
 * mark the texture as stale; bind() does all the GL work. A texture over a foreign id starts out
 * not stale and is simply bound.
 */
#include "engine/gfx/texture.h"

#include <GLES3/gl3.h>

namespace kelsa::engine {

TextureEntity::TextureEntity(TextureStreamPtr pixels, Sampling sampling, bool keep_source)
    : sampling_(sampling), keep_source_(keep_source) {
  SubstituteTextureBuffer(std::move(pixels));
}

TextureEntity::TextureEntity(unsigned id, IVec2 size, Sampling sampling, std::shared_ptr<const void> owner)
    : size_(size), sampling_(sampling), id_(id), owner_(std::move(owner)) {}

TexturePtr TextureEntity::fromFile(const FileSystem& files, const TextureFileMetadata& metadata) {
  auto pixels = std::make_shared<TextureStream>(readImage(files, metadata.path));
  if (metadata.premultiply) pixels->premultiply();
  return std::make_shared<TextureEntity>(std::move(pixels), metadata.sampling, metadata.keep_source);
}

void TextureEntity::SubstituteTextureBuffer(TextureStreamPtr pixels) {
  if (!pixels) return;
  size_ = pixels->size;
  source_ = std::move(pixels);
  stale_ = true;
}

void TextureEntity::SetWrap(TextureWrap horizontal, TextureWrap vertical) {
  sampling_.wrap_s = horizontal;
  sampling_.wrap_t = vertical;
}

unsigned TextureEntity::bind(GlNames& names) {
  // Pixels given to a texture over a foreign id go into a name of its own, so the foreign image is
  // not overwritten.
  if (stale_ && !name_) {
    name_ = names.create(GlKind::Texture);
    id_ = name_.id();
  }
  glBindTexture(GL_TEXTURE_2D, id_);
  // upload() fills whatever texture is bound, so it has to follow the bind.
  if (stale_) upload();
  return id_;
}

void TextureEntity::upload() {
  constexpr GLenum kFormats[] = {GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
  // Expects 1 to 4 channels; 4 selects GL_RGBA.
  const GLenum format = kFormats[source_->channels() - 1];
  // Rows have no padding: with GL's default alignment of 4, an RGB row of 3 pixels would be read
  // as 12 bytes, not 9.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), size_.x, size_.y, 0, format, GL_UNSIGNED_BYTE,
               source_->bytes.data());
  if (sampling_.filter == TextureFilter::TF_LINEAR_MIPMAP_LINEAR) glGenerateMipmap(GL_TEXTURE_2D);
  stale_ = false;
  if (!keep_source_) source_.reset();
}

}  // namespace kelsa::engine
