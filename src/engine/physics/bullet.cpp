/*
 * Turns the engine's collision shapes into Bullet shapes with the scale baked in. Boxes and
 * spheres map directly, while a mesh becomes a convex hull when solid and a triangle surface
 * otherwise. What has no usable shape becomes an empty one, so callers get an object in every
 * case.
 */
#include "engine/physics/bullet.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

using ShapePtr = std::unique_ptr<btCollisionShape>;

// Bullet's own margin of 4 cm would show as a gap around something that a hand can hold.
constexpr float kMargin = 0.002F;

// Owns the triangles that Bullet's shape only points to.
class HollowShape : public btBvhTriangleMeshShape {
 public:
  // The base is built before `mesh_`, so `mesh.get()` is read before the move empties it.
  explicit HollowShape(std::unique_ptr<btTriangleMesh> mesh)
      : btBvhTriangleMeshShape(mesh.get(), false), mesh_(std::move(mesh)) {}

 private:
  std::unique_ptr<btTriangleMesh> mesh_;
};

ShapePtr hollow(const MeshShape& shape, Vec3 scale) {
  auto mesh = std::make_unique<btTriangleMesh>();
  const auto corner = [&](std::size_t i) { return toBullet(shape.points.at(shape.triangles[i]) * scale); };
  // Starting at 2 leaves out an incomplete last triangle without subtracting from the size.
  for (std::size_t i = 2; i < shape.triangles.size(); i += 3) {
    mesh->addTriangle(corner(i - 2), corner(i - 1), corner(i));
  }
  return std::make_unique<HollowShape>(std::move(mesh));
}

ShapePtr hull(const MeshShape& shape, Vec3 scale) {
  auto hull = std::make_unique<btConvexHullShape>();
  hull->setMargin(kMargin);
  // `false` puts off the bounding box, which is then computed once after all the points.
  for (const Vec3 point : shape.points) hull->addPoint(toBullet(point * scale), false);
  hull->optimizeConvexHull();
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace

ShapePtr toBullet(const CollisionShape& shape, Vec3 scale, bool solid) {
  const Vec3 stretch = glm::abs(scale);
  if (const auto* box = std::get_if<BoxShape>(&shape)) {
    return std::make_unique<btBoxShape>(toBullet(glm::max(box->half_extent * stretch, kMargin)));
  }
  if (const auto* sphere = std::get_if<SphereShape>(&shape)) {
    // A sphere cannot stretch unevenly, so the largest axis wins: radius 0.5 under scale 1, 2, 1
    // becomes 1.
    const float radius = sphere->radius * std::max({stretch.x, stretch.y, stretch.z});
    return std::make_unique<btSphereShape>(std::max(radius, kMargin));
  }
  if (const auto* mesh = std::get_if<MeshShape>(&shape); mesh && mesh->triangles.size() >= 3) {
    return solid ? hull(*mesh, scale) : hollow(*mesh, scale);
  }
  return std::make_unique<btEmptyShape>();
}

}  // namespace kelsa::engine
