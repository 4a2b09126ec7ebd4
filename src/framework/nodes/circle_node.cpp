/*
 * Builds a disc's vertices and indices on the processor and hands both streams to RenderNode. The
 * constructor obtains the slot for the radius attribute first, because CreateResource declares and
 * fills that attribute along with position and texture coordinates.
 */
#include "framework/nodes/circle_node.h"

#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "engine/scene/engine.h"

namespace kelsa::dorviknode {
namespace {

using namespace engine;
using namespace engine::ShaderEntity;

// The hub takes index 0, so the highest index equals the point count and stays within this bound
// as well.
constexpr int kMaxRimPoints = 65535;

}  // namespace

CircleNode::CircleNode(Context& context)
    : RenderNode(context),
      radius_slot_(
          context.engine.graphics.materials.NewParameterSlot(SlotKind::ATTRIBUTE, "ATTRIBUTE_RADIUS")) {}

bool CircleNode::CreateResource(Vec2 centeroffset, float radius, int pointcount,
                                const std::string& material) {
  if (pointcount < 1 || pointcount > kMaxRimPoints) {
    context_.log.ERROR(fmt::format("a circle of {} points: it may have 1 to {}", pointcount, kMaxRimPoints));
    return false;
  }
  VertexStream vertices;
  vertices.SetVertexType(ATTRIBUTE_POSITION, 4);
  vertices.SetVertexType(ATTRIBUTE_COORDNATE0, 2);
  vertices.SetVertexType(radius_slot_, 1);
  IndicesStream indices;
  // Vertex 0 is the hub and 1 to `pointcount` are the rim. With 4 points and radius 1, the rim
  // runs (-1, 0), (0, -1), (1, 0), (0, 1), so the last point lies at the full turn.
  for (int i = 0; i <= pointcount; ++i) {
    const double angle = 2 * std::numbers::pi * i / pointcount;
    const Vec2 rim = radius * Vec2(-std::sin(angle), std::cos(angle));
    const bool hub = i == 0;
    vertices.PushVertexData(ATTRIBUTE_POSITION, hub ? centeroffset : rim);
    // Rim coordinates are offsets scaled by the radius, not fractions: a radius of 50 gives values
    // from -50 to 50.
    vertices.PushVertexData(ATTRIBUTE_COORDNATE0, hub ? Vec2(0.0F) : rim);
    vertices.PushVertexData(radius_slot_, hub ? 0.0F : 1.0F);
    indices.push_back(i);
  }
  // Returns to the first rim point to close the fan. For 4 points the indices are 0, 1, 2, 3, 4,
  // 1; without the last, the wedge between points 4 and 1 would stay open.
  indices.push_back(1);
  return RenderNode::CreateResource(material, RenderMode::RM_TRIANGLE_FAN, std::move(vertices),
                                    std::move(indices));
}

}  // namespace kelsa::dorviknode
