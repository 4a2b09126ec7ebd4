/*
 * Keeps a skeleton's pose in the transforms of linked scene nodes, one per joint and under the
 * same index. The constructor and matrices() both go through the joints once, so a parent must
 * stand before its children in the list.
 */
#include "engine/model/rig.h"

#include <algorithm>

namespace kelsa::engine {

Rig::Rig(std::vector<JointData> joints) : joints_(std::move(joints)) {
  for (const JointData& joint : joints_) {
    Node& node = *nodes_.emplace_back(std::make_shared<Node>());
    node.add<TransformComponent>();
    // The parent's node must exist by now, which is why the order of the joints matters.
    if (joint.parent >= 0) nodes_[joint.parent]->AttachNode(node);
  }
  rest();
}

std::optional<int> Rig::find(std::string_view name) const {
  const auto found = std::ranges::find(joints_, name, &JointData::name);
  if (found == joints_.end()) return std::nullopt;
  return static_cast<int>(found - joints_.begin());
}

void Rig::setPose(int joint, const JointPose& pose) {
  transform(joint).SetLocalPosition(pose.position);
  transform(joint).SetLocalRotation(pose.rotation);
  transform(joint).SetLocalScale(pose.scale);
}

void Rig::rest() {
  for (int joint = 0; joint < std::ssize(joints_); ++joint) setPose(joint, joints_[joint].rest);
}

void Rig::matrices(std::vector<Mat4>& out) const {
  out.clear();
  for (int joint = 0; joint < std::ssize(joints_); ++joint) {
    const int parent = joints_[joint].parent;
    const Mat4 local = transform(joint).localTransform();
    // out[parent] already holds the parent's full matrix, so one product per joint is enough.
    out.push_back(parent < 0 ? local : out[parent] * local);
  }
}

}  // namespace kelsa::engine
