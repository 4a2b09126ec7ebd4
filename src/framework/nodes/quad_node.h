#pragma once

#include "framework/nodes/render_node.h"

namespace kelsa::dorviknode {

/// The square from -1 to 1. `flip` turns the texture over, as a render target's picture needs; `flat` lays
/// the square in the x-z plane.
class QuadNode : public RenderNode {
 public:
  using RenderNode::RenderNode;

  [[nodiscard]] bool CreateResource(const std::string& materialPath, bool flip = false, bool flat = false);

  /// The square as a grid of cells; see NodeUtility::Tesslate.
  [[nodiscard]] bool CreateResourceSplited(const std::string& materialPath, bool flip, bool flat, int splitw,
                                           int splith);

  /// With the material's text in place of its path.
  [[nodiscard]] bool CreateResourceByMaterialBuffer(const std::string& material_buffer, bool flip = false,
                                                    bool flat = false);

 private:
  bool create(engine::RenderObjectMaterialMetadata material, bool flip, bool flat);
};

}  // namespace kelsa::dorviknode
