#pragma once

#include <functional>

#include "engine/model/model_file.h"

namespace kelsa::modelling {

/// A surface over the unit square. Seen from outside, x runs to the right and y downwards.
using Shape = std::function<Vec3(Vec2 at)>;

/// Adds a grid of cells with smooth normals. Its texture coordinates span `area`.
void addShape(engine::ModelFile& mesh, const Shape& shape, IVec2 cells, Rect area = {{0, 0}, {1, 1}});

/// A smooth curve through the points, for `t` from 0 to 1.
[[nodiscard]] Vec4 spline(const std::vector<Vec4>& points, float t);

/// The front, +z, is at x = 0.5.
[[nodiscard]] Shape ellipsoid(Vec3 center, Vec3 radii);

/// Turns a profile of radii and heights, from top to bottom, about the y axis. The front is at x = 0.5.
[[nodiscard]] Shape lathe(const std::vector<Vec2>& profile);

/// A tube through points, each with its radius as w. It is `flatness` times as thick along `facing`, a
/// direction that the path must not take.
[[nodiscard]] Shape tube(std::vector<Vec4> path, Vec3 facing = {0, 0, 1}, float flatness = 1.0F);

/// The shape in the mirror x = 0.
[[nodiscard]] Shape mirrored(Shape shape);

}  // namespace kelsa::modelling
