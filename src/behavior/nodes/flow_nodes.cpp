#include "behavior/nodes/flow_nodes.h"

#include <algorithm>

#include "behavior/nodes/property_forms.h"
#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"

namespace kelsa {

arbor::Status TimeAction::tick(arbor::Tick& tick) {
  const double step = timeStep(tick);
  const double factor = next(tick.blackboard.get(keys::timemultiper).value_or(1), timespeed_ * step);
  tick.blackboard.set(keys::timespan, step * factor);
  tick.blackboard.set(keys::timemultiper, factor);
  return arbor::SUCCESS;
}

double TimeRecover::next(double factor, double change) const {
  return std::min(1.0, factor + change);
}

double TimeSlowdown::next(double factor, double change) const {
  return std::max(0.0, factor - change);
}

TargetSetStage::TargetSetStage(const arbor::NodeArgs& args)
    : ScopedAction(args), stage_(readStage(properties)) {}

arbor::Status TargetSetStage::act(PersonTargetBase& person, arbor::Tick& /*tick*/) {
  person.SetStage(stage_);
  return arbor::SUCCESS;
}

SystemLoger::SystemLoger(const arbor::NodeArgs& args)
    : Action(args), content_(properties.optionalText("content").value_or("")) {}

arbor::Status SystemLoger::tick(arbor::Tick& tick) {
  tick.tree.runtime().log(content_);
  return arbor::SUCCESS;
}

arbor::Status isRunning::decorate(arbor::Tick& tick) {
  const arbor::Status status = child->_execute(tick);
  return status == arbor::RUNNING ? arbor::SUCCESS : status;
}

}  // namespace kelsa
