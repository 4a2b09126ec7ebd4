#pragma once

#include "framework/nodes/render_node.h"

namespace kelsa::dorviknode {

/// A disc as a fan of triangles. ATTRIBUTE_RADIUS runs from 0 at the hub to 1 on the rim;
/// "comm:documents/material/circle.material" fills it with CIRCLE_COLOR.
class CircleNode : public RenderNode {
 public:
  explicit CircleNode(Context& context);

  /// The rim lies around the node's origin: `centeroffset` moves only the hub. False, with an error line, for
  /// a `pointcount` outside 1 to 65535.
  [[nodiscard]] bool CreateResource(Vec2 centeroffset, float radius, int pointcount,
                                    const std::string& material);

 private:
  engine::Slot radius_slot_;
};

}  // namespace kelsa::dorviknode
