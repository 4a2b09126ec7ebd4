/*
 * Samples parametric surfaces into an indexed triangle grid. The makers return closures over the
 * unit square, with their paths and sizes copied in; addShape evaluates such a closure at the
 * grid's corners for positions, and normalAt probes it close by for normals. lathe and tube take
 * their outlines from spline.
 */
#include "assets/generators/models/kit/shapes.h"

#include <algorithm>

namespace kelsa::modelling {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kStep = 2e-3F;

// x to the side and y to the front.
Vec2 around(float share) {
  // Shares 0 and 1 meet at the back, (0, -1); 0.25 gives (-1, 0) and 0.5 the front, (0, 1).
  return -Vec2(std::sin(2 * kPi * share), std::cos(2 * kPi * share));
}

// A step away from the poles, where a shape has no width.
Vec3 normalAt(const Shape& shape, Vec2 at) {
  at.y = std::clamp(at.y, 2 * kStep, 1 - 2 * kStep);
  // Along x the probe does leave the square at the seam, so a shape has to carry on past 0 and 1,
  // as the sine and cosine in around() do.
  const auto slope = [&](Vec2 step) { return shape(at + step) - shape(at - step); };
  return glm::normalize(glm::cross(slope({0, kStep}), slope({kStep, 0})));
}

}  // namespace

void addShape(engine::ModelFile& mesh, const Shape& shape, IVec2 cells, Rect area) {
  for (int row = 0; row <= cells.y; ++row) {
    for (int column = 0; column <= cells.x; ++column) {
      const Vec2 at = Vec2(column, row) / Vec2(cells);
      const auto here = static_cast<std::uint32_t>(mesh.vertices.size());
      const std::uint32_t above = here - (cells.x + 1);
      mesh.vertices.push_back({shape(at), normalAt(shape, at), glm::mix(area.min, area.max, at)});
      // The first row and column only lay down vertices; each later corner closes a cell with two
      // triangles, counter-clockwise from outside.
      if (row > 0 && column > 0)
        mesh.indices.insert(mesh.indices.end(), {above - 1, here - 1, above, above, here - 1, here});
    }
  }
}

Vec4 spline(const std::vector<Vec4>& points, float t) {
  const int last = static_cast<int>(points.size()) - 1;
  const float along = t * static_cast<float>(last);
  // At t = 1 the last span is followed to its end: 7 points give along = 6, span 5 and a remainder
  // of 1. Two points are the least this works with.
  const int span = std::clamp(static_cast<int>(along), 0, last - 1);
  const auto point = [&](int offset) { return points[std::clamp(span + offset, 0, last)]; };
  return engine::hermite(point(0), (point(1) - point(-1)) * 0.5F, (point(2) - point(0)) * 0.5F, point(1),
                         along - static_cast<float>(span));
}

Shape ellipsoid(Vec3 center, Vec3 radii) {
  return [=](Vec2 at) {
    const Vec2 ring = around(at.x) * std::sin(kPi * at.y);
    return center + radii * Vec3(ring.x, std::cos(kPi * at.y), ring.y);
  };
}

Shape lathe(const std::vector<Vec2>& profile) {
  std::vector<Vec4> points;
  points.reserve(profile.size());
  for (const Vec2 point : profile) points.emplace_back(point, 0, 0);
  return [=](Vec2 at) {
    const Vec4 point = spline(points, at.y);
    const Vec2 ring = around(at.x) * point.x;
    return Vec3(ring.x, point.y, ring.y);
  };
}

Shape tube(std::vector<Vec4> path, Vec3 facing, float flatness) {
  return [path = std::move(path), facing, flatness](Vec2 at) {
    const Vec4 point = spline(path, at.y);
    // At the ends this reads past 0 and 1, where spline extends its outer spans.
    const Vec3 forward = spline(path, at.y + 0.02F) - spline(path, at.y - 0.02F);
    const Vec3 side = glm::normalize(glm::cross(facing, forward));
    const Vec2 ring = around(at.x) * point.w;
    return Vec3(point) + ring.x * side + ring.y * flatness * glm::normalize(glm::cross(forward, side));
  };
}

Shape mirrored(Shape shape) {
  // Flipping x as well keeps the triangles facing outwards.
  return [shape = std::move(shape)](Vec2 at) { return shape({1 - at.x, at.y}) * Vec3(-1, 1, 1); };
}

}  // namespace kelsa::modelling
