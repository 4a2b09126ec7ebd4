#pragma once

#include <span>

#include "framework/nodes/render_node.h"

namespace kelsa::dorviknode {

/// A fixed number of points that may move every frame. A point that was never placed does not show.
class PointNode : public RenderNode {
 public:
  explicit PointNode(Context& context);

  [[nodiscard]] bool CreateResource(std::size_t count, Vec4 color, const std::string& material);

  /// Moves the first points. Throws std::out_of_range, changing nothing, for more than were created.
  void Update(std::span<const Vec2> points);

  engine::VertexStream vertexstream;
};

/// `count` points at (0, 0, 0, 0).
[[nodiscard]] engine::VertexStream unplacedPoints(std::size_t count);

/// Writes the first points of the stream and hands that range to the object.
void movePoints(std::span<const Vec2> points, engine::VertexStream& stream,
                engine::RenderObjectEntity& object);

}  // namespace kelsa::dorviknode
