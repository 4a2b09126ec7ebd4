/*
 * Pairs the joints of two rigs by name once, in the constructor, then carries each source joint's
 * departure from its rest pose over to its partner. What depends only on the rest poses is worked
 * out beforehand: a change of axes per pair and one ratio of sizes. apply() reads joints by stored
 * index.
 */
#include "engine/model/retargeting.h"

namespace kelsa::engine {
namespace {

Mat3 parentAxes(const JointData& joint, const std::vector<Mat4>& rest) {
  return joint.parent < 0 ? Mat3(1.0F) : Mat3(rest[joint.parent]);
}

float ratio(float value, float base) {
  return base != 0.0F ? value / base : 1.0F;
}

}  // namespace

Retargeting::Retargeting(const Rig& source, const Rig& target) {
  const auto source_rest = restMatrices(source.joints());
  const auto target_rest = restMatrices(target.joints());
  float source_size = 0.0F;
  float target_size = 0.0F;
  for (int to = 0; to < std::ssize(target.joints()); ++to) {
    const auto from = source.find(target.joints()[to].name);
    const Mat3 target_axes = parentAxes(target.joints()[to], target_rest);
    // Axes flattened to zero volume have no inverse, so such a joint is left unpaired.
    if (!from || glm::determinant(target_axes) == 0.0F) continue;
    const Mat3 axes = glm::inverse(target_axes) * parentAxes(source.joints()[*from], source_rest);
    pairs_.push_back({*from, to, axes, JointPose::fromMatrix(axes).rotation});
    // Distances from the first paired joint, which itself adds 0. Sums of 4 in the source and 8 in
    // the target make moves twice as long.
    source_size += glm::distance(source_rest[*from][3], source_rest[pairs_[0].source][3]);
    target_size += glm::distance(target_rest[to][3], target_rest[pairs_[0].target][3]);
  }
  size_ratio_ = ratio(target_size, source_size);
}

void Retargeting::apply(const Rig& source, Rig& target) const {
  for (const Pair& pair : pairs_) {
    const TransformComponent& now = source.transform(pair.source);
    const JointPose& rest = source.joints()[pair.source].rest;
    JointPose pose = target.joints()[pair.target].rest;
    const Quat change = now.GetLocalRotation() * glm::conjugate(rest.rotation);
    // The turn and its conjugate express the source's change in the target parent's axes; the
    // target's own rest rotation comes first.
    pose.rotation = pair.turn * change * glm::conjugate(pair.turn) * pose.rotation;
    pose.position += size_ratio_ * (pair.axes * (now.GetLocalPosition() - rest.position));
    for (int axis = 0; axis < 3; ++axis)
      pose.scale[axis] *= ratio(now.GetLocalScale()[axis], rest.scale[axis]);
    target.setPose(pair.target, pose);
  }
}

}  // namespace kelsa::engine
