#pragma once

#include <variant>

#include "engine/gfx/vertex_stream.h"

namespace kelsa::engine {

class Random;

/// Where a particle starts, and the unit direction that its speed takes.
struct Launch {
  Vec3 position{0.0F};
  Vec3 direction{0.0F, 1.0F, 0.0F};
};

/// Launches outwards.
struct SphereAffector {
  Vec3 center{0.0F};
  float radius = 1;
  bool from_shell = false;
  bool upper_half = false;  ///< A hemisphere above the centre.

  [[nodiscard]] Launch pick(Random& random) const;
};

/// Opens upwards from a disc around the centre.
struct ConeAffector {
  /// Any other number counts as the first, here and in the other shapes.
  enum class From { Base, Rim, Volume, Mantle };

  Vec3 center{0.0F};
  float radius = 1;
  float length = 1;
  float angle = 25;  ///< Degrees between the axis and the mantle.
  float arc = 360;   ///< Degrees around the axis, from +x towards +z.
  From from = From::Base;

  [[nodiscard]] Launch pick(Random& random) const;
};

/// Launches upwards.
struct BoxAffector {
  enum class From { Volume, Faces, Edges };

  Vec3 center{0.0F};
  Vec3 size{1.0F};
  From from = From::Volume;

  [[nodiscard]] Launch pick(Random& random) const;
};

/// Launches along the normal of a triangle.
class MeshAffector {
 public:
  enum class From { Vertices, Edges, Triangles };

  /// Copies the triangles that have an area. Without indices the vertices count in order.
  void addMesh(const VertexStream& vertices, const IndicesStream* indices);

  [[nodiscard]] Launch pick(Random& random) const;

  From from = From::Vertices;

 private:
  struct Triangle {
    std::array<Vec3, 3> corners;
    Vec3 normal;
    double area_so_far;  ///< Of this triangle and all before it.
  };

  void addTriangle(const std::array<Vec3, 3>& corners);

  std::vector<Triangle> triangles_;
};

using ShapeAffector = std::variant<SphereAffector, ConeAffector, BoxAffector, MeshAffector>;

}  // namespace kelsa::engine
