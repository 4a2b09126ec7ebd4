#pragma once

#include <map>

#include "engine/model/blendshape_component.h"
#include "models/mesh_node.h"

namespace kelsa::dorviknode {

/// A mesh node that morphs towards other mesh files.
class BlendshapeNode : public MeshNode {
 public:
  explicit BlendshapeNode(Context& context);

  /// Each target's file is `dir`, its name and ".mesh", with nothing between them. False, with an error line,
  /// when one does not load or does not fit the mesh.
  bool AttachBlendshape(const std::string& dir, const std::vector<std::string>& names);

  /// One weight for each name. Throws std::logic_error before AttachBlendshape.
  void UpdateBlendshape(std::span<const float> weights);

  /// Each target's place among the names, counted from 1.
  [[nodiscard]] const std::map<std::string, int>& GetNameIndexMap() const { return nameMap; }

  engine::BlendshapeComponent* blendshape = nullptr;
  std::map<std::string, int> nameMap;
};

}  // namespace kelsa::dorviknode
