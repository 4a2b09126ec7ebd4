/*
 * Draws points whose positions are rewritten on the CPU. The node keeps its own vertex stream:
 * CreateResource sizes it, and Update writes into it and passes the changed range on. The two free
 * functions hold the stream handling, so that it can be used without a PointNode.
 */
#include "framework/nodes/point_node.h"

#include <stdexcept>

#include <fmt/core.h>

namespace kelsa::dorviknode {

using engine::ShaderEntity::ATTRIBUTE_POSITION;

// The empty stream already has its vertex type. Until CreateResource, Update therefore throws for
// any point at all.
PointNode::PointNode(Context& context) : RenderNode(context), vertexstream(unplacedPoints(0)) {
  SetCull(false);
}

bool PointNode::CreateResource(std::size_t count, Vec4 color, const std::string& material) {
  // The member is passed on by copy, since Update needs it afterwards.
  vertexstream = unplacedPoints(count);
  const bool created = RenderNode::CreateResource(material, engine::RenderMode::RM_POINTS, vertexstream);
  SetParameter(uniformSlot("POINT_COLOR"), color);
  return created;
}

void PointNode::Update(std::span<const Vec2> points) {
  movePoints(points, vertexstream, *render);
}

engine::VertexStream unplacedPoints(std::size_t count) {
  engine::VertexStream stream;
  stream.SetVertexType(ATTRIBUTE_POSITION, 4);
  stream.resize(count);
  return stream;
}

void movePoints(std::span<const Vec2> points, engine::VertexStream& stream,
                engine::RenderObjectEntity& object) {
  if (points.size() > stream.size()) {
    throw std::out_of_range(
        fmt::format("{} points for a node that was created with {}", points.size(), stream.size()));
  }
  const std::size_t position = stream.GetAttributeIndex(ATTRIBUTE_POSITION);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Vertices count from 1 here, as in the interval below: three points fill vertices 1 to 3.
    // Later vertices keep their earlier positions.
    stream.ChangeVertexDataWithAttributeFast(position, i + 1, Vec4(points[i], 0.0F, 1.0F));
  }
  stream.SetReflushInterval(1, points.size());
  object.ChangeVertexBuffer(stream);
}

}  // namespace kelsa::dorviknode
