#pragma once

#include "behavior/nodes/scoped_action.h"

namespace kelsa {

arbor::Status hideModel(dorviknode::ModelNode& model, arbor::Tick& tick);
arbor::Status showModel(dorviknode::ModelNode& model, arbor::Tick& tick);
arbor::Status stopModel(dorviknode::ModelNode& model, arbor::Tick& tick);
/// Runs while the animation plays, succeeds when it is done, and fails when it is stopped or broken.
arbor::Status updateModel(dorviknode::ModelNode& model, arbor::Tick& tick);

using ModelSetHide = PlainAction<keys::modelscope, hideModel>;
using ModelSetShow = PlainAction<keys::modelscope, showModel>;
using ModelStop = PlainAction<keys::modelscope, stopModel>;
using ModelUpdate = PlainAction<keys::modelscope, updateModel>;

using ModelAction = ScopedAction<keys::modelscope>;

/// Starts the animation over the frames "framebegin" to "frameend".
class ModelPlay : public ModelAction {
 public:
  explicit ModelPlay(const arbor::NodeArgs& args);

 private:
  arbor::Status act(dorviknode::ModelNode& model, arbor::Tick& tick) override;
  [[nodiscard]] int frame(std::string_view key) const;
};

/// Goes to "frame", or without one to the start of the interval.
class ModelReset : public ModelAction {
 public:
  explicit ModelReset(const arbor::NodeArgs& args);

 private:
  arbor::Status act(dorviknode::ModelNode& model, arbor::Tick& tick) override;

  std::optional<double> frame_;
};

/// Succeeds also where there is no physics.
template <void (PhysicsSwitch::*kSwitch)()>
class PhysicsAction : public arbor::Action {
 public:
  using Action::Action;

  arbor::Status tick(arbor::Tick& tick) override {
    if (PhysicsSwitch* physics = tick.blackboard.get(keys::physicsscope)) (physics->*kSwitch)();
    return arbor::SUCCESS;
  }
};

using DisablePhysics = PhysicsAction<&PhysicsSwitch::DisablePhysics>;
using EnablePhysics = PhysicsAction<&PhysicsSwitch::EnablePhysics>;

}  // namespace kelsa
