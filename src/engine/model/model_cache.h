#pragma once

#include "engine/gfx/mesh.h"
#include "engine/model/model_file.h"
#include "engine/scene/engine.h"

namespace kelsa::engine {

using ModelFilePtr = std::shared_ptr<const ModelFile>;

/// Reads each model file once, however many meshes, skeletons and animations come from it.
class ModelCache : public Subsystem {
 public:
  explicit ModelCache(Engine& engine) : engine_(engine) {}

  /// Null, with an error line, for a file that is missing or damaged.
  [[nodiscard]] ModelFilePtr load(const std::string& path);
  /// Likewise, and for a file without triangles.
  [[nodiscard]] ModelFilePtr loadMesh(const std::string& path);

  void collect() override;

 private:
  Engine& engine_;
  std::map<std::string, ModelFilePtr> files_;
};

/// The file's triangles for a render object.
[[nodiscard]] RenderObjectMeshMetadate meshOf(const ModelFile& file, MemoryUse use = MemoryUse::MU_STATIC);

}  // namespace kelsa::engine
