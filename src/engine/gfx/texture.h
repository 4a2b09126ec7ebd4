#pragma once

#include <compare>
#include <string>

#include "engine/gfx/gl_name.h"
#include "engine/gfx/parameters.h"
#include "engine/gfx/texture_stream.h"

namespace kelsa::engine {

enum class TextureWrap { TW_REPEAT, TW_MIRRORED_REPEAT, TW_CLAMP_TO_EDGE, TW_CLAMP_TO_BORDER };

/// The last one also gives the texture its mipmaps.
enum class TextureFilter { TF_NEAREST, TF_LINEAR, TF_LINEAR_MIPMAP_LINEAR };

struct Sampling {
  TextureWrap wrap_s = TextureWrap::TW_CLAMP_TO_EDGE;
  TextureWrap wrap_t = wrap_s;
  TextureFilter filter = TextureFilter::TF_LINEAR;

  auto operator<=>(const Sampling&) const = default;  // NOLINT(modernize-use-nullptr)
};

struct TextureFileMetadata {
  std::string path;
  Sampling sampling;
  bool premultiply = false;
  bool keep_source = false;  ///< Keep the pixels for GetSourceStream after the upload.

  auto operator<=>(const TextureFileMetadata&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// An image that materials sample. The top row of a stream is at v = 0; the top row of a render target is at
/// v = 1, which is what a flipped quad is for.
///
/// Pixels are uploaded when they are first drawn, so a worker may make a texture and hand it over, and the
/// last owner may drop it on any thread.
class TextureEntity {
 public:
  explicit TextureEntity(TextureStreamPtr pixels, Sampling sampling = {}, bool keep_source = true);

  /// Shows a GL texture that somebody else fills: the host, or a render target (then `owner` keeps it alive).
  TextureEntity(unsigned id, IVec2 size, Sampling sampling = {}, std::shared_ptr<const void> owner = nullptr);

  /// Decodes the file without asking the cache of Graphics, so it is safe on a worker. Throws ResourceError.
  [[nodiscard]] static TexturePtr fromFile(const FileSystem& files, const TextureFileMetadata& metadata);

  /// Shows other pixels, of any size and format, from the next draw on. Null changes nothing.
  void SubstituteTextureBuffer(TextureStreamPtr pixels);

  [[nodiscard]] IVec2 GetSize() const { return size_; }
  [[nodiscard]] const TextureStreamPtr& GetSourceStream() const { return source_; }
  [[nodiscard]] std::pair<TextureWrap, TextureWrap> GetWrap() const {
    return {sampling_.wrap_s, sampling_.wrap_t};
  }
  void SetWrap(TextureWrap horizontal, TextureWrap vertical);
  [[nodiscard]] const Sampling& sampling() const { return sampling_; }

  /// Binds it to the active unit, uploading what is new, and returns its GL id. The context must be current.
  unsigned bind(GlNames& names);

 private:
  void upload();

  IVec2 size_{};
  Sampling sampling_;
  TextureStreamPtr source_;
  bool keep_source_ = true;
  bool stale_ = false;
  GlName name_;
  unsigned id_ = 0;
  std::shared_ptr<const void> owner_;
};

}  // namespace kelsa::engine
