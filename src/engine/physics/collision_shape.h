#pragma once

#include <variant>
#include <vector>

#include "engine/gfx/vertex_stream.h"

namespace kelsa::engine {

enum class ShapeType { CST_BOX, CST_MESH, CST_SPHERE };

struct BoxShape {
  Vec3 half_extent{};
};

struct SphereShape {
  float radius = 0;
};

/// A body with mass collides as the convex hull of the points, one without mass as the triangles themselves.
struct MeshShape {
  std::vector<Vec3> points;
  IndicesStream triangles;
};

/// In its node's frame, so it grows with the node; a box and a sphere lie around the origin.
/// A body without a shape touches nothing.
using CollisionShape = std::variant<std::monostate, BoxShape, SphereShape, MeshShape>;

/// A box of the size of `bounds`, a sphere as wide as its longest side, or the triangle list itself. No shape
/// for any other type. Throws std::invalid_argument for a mesh without vertices or with an index beyond them.
[[nodiscard]] CollisionShape fitShape(ShapeType type, const Box& bounds, const VertexStream* vertices,
                                      const IndicesStream* indices);

}  // namespace kelsa::engine
