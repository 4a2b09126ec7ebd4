/*
 * Makes one point node for each face slot, then lets show fill and reveal as many nodes as there
 * are faces. The nodes are created once and reused from frame to frame.
 */
#include "camera/detect/key_point_overlay.h"

#include <tuple>

namespace kelsa {

void createDebugPoints(dorviknode::PointNode& node, int count) {
  std::ignore =
      node.CreateResource(count, {0.0F, 1.0F, 0.0F, 1.0F}, "comm:documents/material/pointrender.material");
}

KeyPointOverlay::KeyPointOverlay(Context& context, const renderqueue& queue, int points_per_face) {
  for (int i = 0; i < kFaces; ++i) {
    dorviknode::PointNode& node = nodes_.emplace_back(context);
    createDebugPoints(node, points_per_face);
    node.SetShow(false);
    // The queue must have been initialised by now, as Prev throws std::logic_error otherwise.
    queue.Prev(node);
  }
}

void KeyPointOverlay::show(const Faces* faces) {
  // A count of 0 hides all nodes below. With 2 faces the third node is hidden; with 5 the last two
  // faces are ignored.
  const std::size_t count = faces && wanted ? faces->size() : 0;
  std::size_t face = 0;
  for (dorviknode::PointNode& node : nodes_) {
    node.SetShow(face < count);
    if (face >= count) continue;
    const std::vector<RelativePoint>& relative = (*faces)[face++].GetKeypointArray();
    std::vector<Vec2> points;
    // An effect may have lengthened the list.
    for (std::size_t i = 0; i < std::min(relative.size(), node.vertexstream.size()); ++i) {
      points.emplace_back(relative[i].vec());
    }
    node.Update(points);
  }
}

}  // namespace kelsa
