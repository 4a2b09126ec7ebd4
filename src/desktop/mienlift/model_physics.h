#pragma once

#include <memory>
#include <optional>

#include "behavior/nodes/targets.h"
#include "framework/nodes/trans_node.h"

namespace kelsa::desktop {

/// A model's body, and the obstacles on the head that it can hit, from a physics file (docs/behavior.md).
/// It starts disabled: the model rides on the head. Disabling it again puts the model back there.
class ModelPhysics final : public PhysicsSwitch {
 public:
  /// Both nodes outlive it. Throws std::runtime_error with the path and the field at fault.
  ModelPhysics(Context& context, const std::string& path, dorviknode::ModelNode& model,
               dorviknode::TransNode& head);

  void EnablePhysics() override;
  void DisablePhysics() override;

  /// Bodies that are not solid touch nothing.
  void setSolid(bool solid);

 private:
  struct Body {
    engine::RigidBodyComponent* rigid;
    engine::CollisionShape shape;
  };

  struct Seat {
    Vec3 position;
    Quat rotation;
  };

  void addBody(dorviknode::TransNode& node, const engine::CollisionShape& shape, float mass);

  dorviknode::ModelNode& model_;
  std::vector<std::unique_ptr<dorviknode::TransNode>> obstacles_;
  std::vector<Body> bodies_;
  std::optional<Seat> seat_;  ///< Where on the head the model was, while it is let go.
  bool solid_ = true;
};

}  // namespace kelsa::desktop
