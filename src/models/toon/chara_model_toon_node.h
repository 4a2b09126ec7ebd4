#pragma once

#include "models/model_node.h"
#include "models/toon/toondefined.h"

namespace kelsa::dorviknode {

/// A model whose meshes are shaded by toon types. That takes a version-2 folder; others are built as plain
/// models. Meshes that the table does not name are left out, and none is bound to the skeleton.
class charaModelToonNode : public ModelNode {
 public:
  explicit charaModelToonNode(Context& context);

  /// In place of toondefined::matuse. Building throws std::invalid_argument for a toon type that is unknown.
  void SetMatUse(toondefined::MeshTable table) { matuse = std::move(table); }

  /// A toon model is never retargeted.
  [[nodiscard]] bool CreateResource(const std::string& rootpath, const Path& defmaterial = {},
                                    engine::MemoryUse memoryuseage = engine::MemoryUse::MU_STATIC,
                                    const Path& /*retarget_rootpath*/ = {}) override {
    return ModelNode::CreateResource(rootpath, defmaterial, memoryuseage);
  }
  [[nodiscard]] bool CreateResource2(const std::string& rootpath, const Path& defmaterial,
                                     engine::MemoryUse memoryuseage, const Path& retarget_rootpath) override;

  /// Clamped to the border, without mipmaps. Null, with an error line, for a bad file.
  [[nodiscard]] engine::TexturePtr CreateTex(const std::string& strpath) const;

  std::optional<toondefined::MeshTable> matuse;
};

}  // namespace kelsa::dorviknode
