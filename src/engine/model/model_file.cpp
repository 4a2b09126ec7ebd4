/*
 * Does the arithmetic of poses and key frames: splits matrices into poses and joins them again,
 * samples tracks at a time, and chains rest poses down the skeleton.
 */
#include "engine/model/model_file.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

Vec4 turnBetween(Vec4 from, Vec4 to, float share) {
  const Quat turned = glm::slerp(Quat(from.w, Vec3(from)), Quat(to.w, Vec3(to)), share);
  return {turned.x, turned.y, turned.z, turned.w};
}

}  // namespace

// Halfway, at t = 0.5, this is the midpoint of the two values plus an eighth of slope_out -
// slope_in.
Vec4 hermite(Vec4 from, Vec4 slope_out, Vec4 slope_in, Vec4 to, float t) {
  const float rest = 1.0F - t;
  return glm::mix(from, to, t * t * (3.0F - 2.0F * t)) + t * rest * (rest * slope_out - t * slope_in);
}

JointPose JointPose::fromMatrix(const Mat4& matrix) {
  Mat3 axes(matrix);
  JointPose pose{.position = matrix[3]};
  for (int axis = 0; axis < 3; ++axis) pose.scale[axis] = glm::length(axes[axis]);
  // A flattened axis would mean a division by zero below, so such a pose keeps its scale and goes
  // without a rotation.
  if (glm::determinant(axes) == 0.0F) return pose;
  if (glm::determinant(axes) < 0.0F) pose.scale.x = -pose.scale.x;
  for (int axis = 0; axis < 3; ++axis) axes[axis] /= pose.scale[axis];
  pose.rotation = glm::normalize(glm::quat_cast(axes));
  return pose;
}

Mat4 JointPose::matrix() const {
  const Mat3 axes = glm::mat3_cast(rotation);
  return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0),
          Vec4(position, 1)};
}

Vec4 JointTrack::sample(float seconds) const {
  const auto value = [&](std::size_t key) { return values[curve == Curve::Cubic ? 3 * key + 1 : key]; };
  // The first key later than `seconds`, so with times 0, 1, 2 a time of 1 gives next = 2 and key =
  // 1. Keys that share a time are passed together, so `span` is never zero.
  const std::size_t next = std::ranges::upper_bound(times, seconds) - times.begin();
  if (next == 0) return value(0);
  const std::size_t key = next - 1;
  if (next == times.size() || curve == Curve::Step) return value(key);

  const float span = times[next] - times[key];
  const float share = (seconds - times[key]) / span;
  if (curve == Curve::Cubic) {
    // Slopes are per second, and `span` scales them to the share. Between keys 0 and 1 this reads
    // values 1, 2, 3 and 4.
    return hermite(value(key), span * values[3 * key + 2], span * values[3 * next], value(next), share);
  }
  return property == Property::Rotation ? turnBetween(value(key), value(next), share)
                                        : glm::mix(value(key), value(next), share);
}

std::vector<Mat4> restMatrices(const std::vector<JointData>& joints) {
  std::vector<Mat4> matrices;
  matrices.reserve(joints.size());
  for (const JointData& joint : joints) {
    matrices.push_back(joint.parent < 0 ? joint.rest.matrix() : matrices[joint.parent] * joint.rest.matrix());
  }
  return matrices;
}

}  // namespace kelsa::engine
