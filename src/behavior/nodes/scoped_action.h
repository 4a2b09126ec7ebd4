#pragma once

#include "behavior/nodes/keys.h"
#include "behavior/runtime/node.h"

namespace kelsa {

/// An action on what a scope has put under `kKey`. Outside such a scope it answers ERROR.
template <const auto& kKey>
class ScopedAction : public arbor::Action {
 public:
  using Subject = std::remove_pointer_t<typename std::remove_cvref_t<decltype(kKey)>::Value>;

  using Action::Action;

  arbor::Status tick(arbor::Tick& tick) override {
    Subject* subject = tick.blackboard.get(kKey);
    return subject ? act(*subject, tick) : arbor::ERROR;
  }

 private:
  virtual arbor::Status act(Subject& subject, arbor::Tick& tick) = 0;
};

/// The same for an action that has no properties, and so is just a function.
template <const auto& kKey, auto kAct>
class PlainAction : public ScopedAction<kKey> {
 public:
  using ScopedAction<kKey>::ScopedAction;

 private:
  arbor::Status act(typename PlainAction::Subject& subject, arbor::Tick& tick) override {
    return kAct(subject, tick);
  }
};

/// The frame's time step as the time nodes have left it; 0 when the driver has set none.
[[nodiscard]] inline double timeStep(const arbor::Tick& tick) {
  return tick.blackboard.get(keys::timespan).value_or(0);
}

}  // namespace kelsa
