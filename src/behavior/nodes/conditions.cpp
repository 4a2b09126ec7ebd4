#include "behavior/nodes/conditions.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "behavior/nodes/keys.h"
#include "behavior/nodes/property_forms.h"
#include "camera/detect/basedetect.h"
#include "framework/soundplayer.h"

namespace kelsa {
namespace {

arbor::Status answer(bool holds) {
  return holds ? arbor::SUCCESS : arbor::FAILURE;
}

}  // namespace

TargetAction::TargetAction(const arbor::NodeArgs& args, Context& context, basedetect& videodecet)
    : Condition(args) {
  const nlohmann::json& value = properties.value("id");
  const std::string action = value.is_string() ? value.get<std::string>() : value.dump();
  actionid_ = defined::findTriggerType(action);
  if (actionid_) {
    videodecet.ActiveActions({*actionid_});
  } else {
    const std::string file = args.source.empty() ? "" : std::string(args.source) + ": ";
    context.log.ERROR(file + properties.owner() + ": unkown action id " + action);
  }
}

arbor::Status TargetAction::tick(arbor::Tick& tick) {
  const Actions* actions = tick.blackboard.get(keys::actionscope);
  if (!actions || !actionid_) return arbor::FAILURE;
  const auto match = std::ranges::find(*actions, *actionid_, &actioninfo::GetActionID);
  if (match == actions->end()) return arbor::FAILURE;
  tick.blackboard.set(keys::activetarget, *match);
  return arbor::SUCCESS;
}

arbor::Status TargetFace::tick(arbor::Tick& tick) {
  return answer(tick.blackboard.get(keys::facescope) != nullptr);
}

TargetStageCheck::TargetStageCheck(const arbor::NodeArgs& args)
    : Condition(args), stage_(readStage(properties)) {}

arbor::Status TargetStageCheck::tick(arbor::Tick& tick) {
  const PersonTargetBase* person = tick.blackboard.get(keys::targetscope);
  return person ? answer(person->GetStage() == stage_) : arbor::ERROR;
}

arbor::Status VolumeAction::tick(arbor::Tick& /*tick*/) {
  return answer(measure(context_) >= volume_);
}

double VolumeAction::measure(Context& context) const {
  return soundplayer::GetVolume(context);
}

double VolumeActionCached::measure(Context& context) const {
  return soundplayer::GetCachedVolume(context);
}

}  // namespace kelsa
