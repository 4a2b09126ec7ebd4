/*
 * Builds a collision shape from bounds or source geometry; a mesh's points and triangles are
 * copied, so the shape does not depend on the streams afterwards.
 */
#include "engine/physics/collision_shape.h"

#include <algorithm>
#include <stdexcept>

namespace kelsa::engine {
namespace {

using ShaderEntity::ATTRIBUTE_POSITION;

MeshShape meshShape(const VertexStream* vertices, const IndicesStream* indices) {
  if (!vertices || !vertices->find(ATTRIBUTE_POSITION)) {
    throw std::invalid_argument("a mesh shape needs a mesh that keeps its source");
  }
  MeshShape shape;
  for (std::uint32_t i = 0; i < vertices->size(); ++i) {
    shape.points.emplace_back(vertices->get(ATTRIBUTE_POSITION, i));
    // Without indices the vertices are taken in order, so three of them give the triangle 0, 1, 2.
    if (!indices) shape.triangles.push_back(i);
  }
  if (indices) shape.triangles = *indices;
  // The maximum of an empty range is undefined, hence the first test.
  if (!shape.triangles.empty() && std::ranges::max(shape.triangles) >= shape.points.size()) {
    throw std::invalid_argument("a mesh shape has an index beyond its vertices");
  }
  return shape;
}

}  // namespace

CollisionShape fitShape(ShapeType type, const Box& bounds, const VertexStream* vertices,
                        const IndicesStream* indices) {
  const Vec3 half = bounds.size() * 0.5F;
  switch (type) {
    case ShapeType::CST_BOX:
      return BoxShape{half};
    case ShapeType::CST_SPHERE:
      // Bounds of 2 x 4 x 6 give half sizes 1, 2, 3 and a radius of 3.
      return SphereShape{std::max({half.x, half.y, half.z})};
    case ShapeType::CST_MESH:
      return meshShape(vertices, indices);
  }
  return {};
}

}  // namespace kelsa::engine
