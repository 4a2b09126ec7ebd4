#pragma once

#include "models/mesh_node.h"
#include "models/toon/toondefined.h"
#include "models/toon/toonshader.h"

namespace kelsa::dorviknode {

/// A mesh node whose material may be source text, above all that of a toon type.
class MeshNodeToon : public MeshNode {
 public:
  using MeshNode::MeshNode;

  void SetMaterialSrcType(toondefined::matsrcType kind) { matSrcType = kind; }
  /// Takes the name of a wrapper type, and throws std::invalid_argument for any other.
  void SetToonShader(const std::string& toonname);

  /// With the kind String the material is the toon type's, or without one `materialpath` is its text.
  [[nodiscard]] bool CreateResource(const std::string& meshpath, const std::string& materialpath,
                                    const std::optional<std::string>& skeletonPath = std::nullopt,
                                    const std::optional<std::string>& animationpath = std::nullopt,
                                    int frames = 0,
                                    engine::SkeletonType aniType = engine::SkeletonType::WithScale,
                                    engine::MemoryUse mu = engine::MemoryUse::MU_STATIC);

  toondefined::matsrcType matSrcType = toondefined::matsrcType::File;
  std::optional<toonshader> toon;
};

}  // namespace kelsa::dorviknode
