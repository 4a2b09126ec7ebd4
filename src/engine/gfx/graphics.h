#pragma once

#include <map>
#include <tuple>

#include "engine/gfx/material_system.h"
#include "engine/gfx/render_target.h"
#include "engine/gfx/surface.h"

namespace kelsa::engine {

/// The GL context with the caches that belong to it. It is used on the script thread only, and it outlives
/// every render object and render target.
class Graphics {
 public:
  /// Without a surface it draws offscreen.
  Graphics(Log& log, const FileSystem& files, std::shared_ptr<Surface> surface);

  /// One texture for each file and settings, however many ask. Null, with an error line, for a bad file.
  [[nodiscard]] TexturePtr loadTexture(const TextureFileMetadata& metadata);

  /// Releases the cached resources that nothing holds.
  void collect();

  /// Waits until everything drawn so far is in its target.
  void finish();

  /// Makes the context current.
  GlNames& activate();

  /// A missing texture samples as white.
  void bindTexture(int unit, TextureEntity* texture);

  [[nodiscard]] std::shared_ptr<TargetStorage> storageFor(SwapTag tag, IVec2 size);

  Log& log;
  MaterialSystem materials;

 private:
  [[nodiscard]] unsigned samplerFor(const Sampling& sampling);

  const FileSystem& files_;
  std::shared_ptr<Surface> surface_;
  std::shared_ptr<GlNames> names_ = std::make_shared<GlNames>();
  bool has_border_clamp_ = false;
  TextureEntity white_;
  std::map<TextureFileMetadata, TexturePtr> textures_;
  std::map<Sampling, GlName> samplers_;
  std::map<std::tuple<SwapTag, int, int>, std::weak_ptr<TargetStorage>> storages_;
};

}  // namespace kelsa::engine
