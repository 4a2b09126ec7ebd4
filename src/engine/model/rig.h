#pragma once

#include <optional>
#include <string_view>

#include "engine/model/model_file.h"
#include "engine/scene/transform_component.h"

namespace kelsa::engine {

/// The joints of one skeleton as scene nodes. Their transforms are the pose, whoever set them.
class Rig {
 public:
  explicit Rig(std::vector<JointData> joints);

  [[nodiscard]] const std::vector<JointData>& joints() const { return joints_; }
  [[nodiscard]] std::optional<int> find(std::string_view name) const;
  [[nodiscard]] const std::shared_ptr<Node>& node(int joint) const { return nodes_[joint]; }
  [[nodiscard]] TransformComponent& transform(int joint) const { return *nodes_[joint]->transform(); }

  void setPose(int joint, const JointPose& pose);
  void rest();

  /// From each joint as it stands now to the frame of the whole skeleton.
  void matrices(std::vector<Mat4>& out) const;

 private:
  std::vector<JointData> joints_;
  std::vector<std::shared_ptr<Node>> nodes_;
};

}  // namespace kelsa::engine
