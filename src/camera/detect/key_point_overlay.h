#pragma once

#include <list>

#include "camera/detect/faceinfo.h"
#include "camera/render_queue.h"
#include "framework/nodes/point_node.h"

namespace kelsa {

/// Gives the node that many green points.
void createDebugPoints(dorviknode::PointNode& node, int count);

/// The key points of the first three faces, in green on the first render layer. It starts hidden.
class KeyPointOverlay {
 public:
  static constexpr int kFaces = 3;

  KeyPointOverlay(Context& context, const renderqueue& queue, int points_per_face);

  /// Null, or an overlay that is not wanted, hides all.
  void show(const Faces* faces);

  bool wanted = true;

 private:
  std::list<dorviknode::PointNode> nodes_;
};

}  // namespace kelsa
