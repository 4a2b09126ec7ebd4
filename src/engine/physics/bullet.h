#pragma once

// For this folder only: Bullet's headers are heavy.

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/collision_shape.h"

namespace kelsa::engine {

inline btVector3 toBullet(Vec3 v) {
  return {v.x, v.y, v.z};
}

inline btQuaternion toBullet(Quat q) {
  return {q.x, q.y, q.z, q.w};
}

inline Vec3 fromBullet(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

inline Quat fromBullet(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

/// A world with the parts that it only points to.
struct BulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

/// The shape at a scale. Bullet cannot simulate a hollow mesh, so `solid` asks for its hull.
[[nodiscard]] std::unique_ptr<btCollisionShape> toBullet(const CollisionShape& shape, Vec3 scale, bool solid);

}  // namespace kelsa::engine
