#pragma once

#include "framework/nodes/render_node.h"
#include "models/animation_controls.h"
#include "models/model_config.h"

namespace kelsa::dorviknode {

/// Draws one mesh file, perhaps with an outline, perhaps with a skeleton and one animation of its own.
class MeshNode : public RenderNode, public AnimationControls {
 public:
  using RenderNode::RenderNode;

  /// Push the textures first. There is a skeleton only with an `animationpath`. False, with an error line,
  /// when a file does not load.
  [[nodiscard]] bool CreateResource(const std::string& meshpath, const std::string& materialpath,
                                    const std::optional<std::string>& skeletonPath = std::nullopt,
                                    const std::optional<std::string>& animationpath = std::nullopt,
                                    int frames = 0,
                                    engine::SkeletonType aniType = engine::SkeletonType::WithScale,
                                    engine::MemoryUse mu = engine::MemoryUse::MU_STATIC,
                                    const std::optional<OutlineRecord>& outline = std::nullopt);

 protected:
  /// Comes after the materials are pushed.
  bool createMesh(const std::string& meshpath, engine::MemoryUse mu);
  /// Attaches the skeleton in any case, but loads it only after a mesh that loaded.
  bool createSkeleton(bool mesh_created, const std::optional<std::string>& skeletonPath,
                      const std::optional<std::string>& animationpath, int frames,
                      engine::SkeletonType aniType);

 private:
  void pushOutline(const OutlineRecord& outline);
};

}  // namespace kelsa::dorviknode
