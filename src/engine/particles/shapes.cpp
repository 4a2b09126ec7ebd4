/*
 * Picks random start positions and directions for particles on spheres, cones, boxes and triangle
 * meshes. Each `pick` shapes its even random draws so that the points spread evenly over the
 * chosen surface or volume where a plain draw would crowd them. The mesh shape needs its triangles
 * added first, because its picks search the running sum of areas that `addTriangle` builds.
 */
#include "engine/particles/shapes.h"

#include <algorithm>
#include <numbers>

#include "engine/core/random.h"

namespace kelsa::engine {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;

float unit(Random& random) {
  return static_cast<float>(random.unit());
}

Vec3 aroundY(float radians) {
  return {std::cos(radians), 0.0F, std::sin(radians)};
}

// Picks an axis in proportion to its weight. With weights 1, 2, 1 a draw of 0.5 becomes 2, which
// is past 1 but below 3, so it gives axis 1. When all weights are 0 the result is axis 2.
int pickAxis(Vec3 weights, Random& random) {
  const float drawn = unit(random) * (weights.x + weights.y + weights.z);
  return drawn < weights.x ? 0 : drawn < weights.x + weights.y ? 1 : 2;
}

}  // namespace

Launch SphereAffector::pick(Random& random) const {
  // Slices of equal height have equal area on a sphere, so an even y spreads the directions
  // evenly.
  const float y = upper_half ? unit(random) : unit(random) * 2 - 1;
  const Vec3 direction = aroundY(unit(random) * kTurn) * std::sqrt(1 - y * y) + Vec3(0, y, 0);
  // Volume grows with the cube of the distance; without the root the points would crowd at the
  // centre.
  const float distance = from_shell ? radius : radius * std::cbrt(unit(random));
  return {center + direction * distance, direction};
}

Launch ConeAffector::pick(Random& random) const {
  const Vec3 outwards = aroundY(unit(random) * glm::radians(arc));
  // The root evens out the disc. The same factor scales the tilt: a draw of 0.25 starts halfway to
  // the rim and, at 25 degrees, leans by 12.5.
  const float off_axis = from == From::Rim || from == From::Mantle ? 1.0F : std::sqrt(unit(random));
  const float tilt = glm::radians(angle) * off_axis;
  const Vec3 direction = outwards * std::sin(tilt) + Vec3(0, std::cos(tilt), 0);
  const float travelled = from == From::Volume || from == From::Mantle ? unit(random) * length : 0.0F;
  return {center + outwards * radius * off_axis + direction * travelled, direction};
}

Launch BoxAffector::pick(Random& random) const {
  Vec3 point;
  for (int axis = 0; axis < 3; ++axis) point[axis] = unit(random) - 0.5F;
  // Keeps the sign already drawn, which thereby chooses between the two opposite sides.
  const auto pushToSide = [&](int axis) { point[axis % 3] = std::copysign(0.5F, point[axis % 3]); };
  const Vec3 sides = glm::abs(size);
  if (from == From::Faces) {
    // Each axis weighs as much as the face across it: size 1, 2, 3 gives 6, 3 and 2.
    pushToSide(pickAxis({sides.y * sides.z, sides.x * sides.z, sides.x * sides.y}, random));
  } else if (from == From::Edges) {
    const int along = pickAxis(sides, random);
    pushToSide(along + 1);
    pushToSide(along + 2);
  }
  return {center + point * size};
}

void MeshAffector::addMesh(const VertexStream& vertices, const IndicesStream* indices) {
  if (!vertices.find(ShaderEntity::ATTRIBUTE_POSITION)) return;
  const auto corner = [&](std::size_t i) {
    return Vec3(vertices.get(ShaderEntity::ATTRIBUTE_POSITION, indices ? (*indices)[i] : i));
  };
  const std::size_t count = indices ? indices->size() : vertices.size();
  for (std::size_t i = 0; i + 2 < count; i += 3) addTriangle({corner(i), corner(i + 1), corner(i + 2)});
}

void MeshAffector::addTriangle(const std::array<Vec3, 3>& corners) {
  const Vec3 across = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  const float twice_area = glm::length(across);
  // Drops triangles whose area is zero, subnormal, infinite or NaN, which would spoil the normal
  // or every later sum.
  if (!std::isnormal(twice_area)) return;
  const double before = triangles_.empty() ? 0.0 : triangles_.back().area_so_far;
  triangles_.push_back({corners, across / twice_area, before + twice_area * 0.5});
}

Launch MeshAffector::pick(Random& random) const {
  if (triangles_.empty()) return {};
  const double drawn = random.unit() * triangles_.back().area_so_far;
  // Large triangles are hit more often: areas 1 and 3 give sums 1 and 4, so a draw of 2.5 finds
  // the second.
  const Triangle& triangle = *std::ranges::lower_bound(triangles_, drawn, {}, &Triangle::area_so_far);
  const int first = random.between(0, 2);
  const auto corner = [&](int i) { return triangle.corners[(first + i) % 3]; };

  Vec3 point = corner(0);
  if (from == From::Edges || from == From::Triangles) point = glm::mix(point, corner(1), unit(random));
  // Width shrinks towards corner(2), so the root favours the opposite edge and keeps the density
  // even.
  if (from == From::Triangles) point = glm::mix(corner(2), point, std::sqrt(unit(random)));
  return {point, triangle.normal};
}

}  // namespace kelsa::engine
