/*
 * Shows, hides and animates the model that a model scope has put on the blackboard. Showing,
 * hiding, starting, stopping and resetting succeed at once, without waiting for the animation.
 * Time reaches it through updateModel, which hands over the tick's step and turns the state that
 * comes back into a status.
 */
#include "behavior/nodes/model_actions.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "framework/utility.h"
#include "models/model_node.h"

namespace kelsa {
namespace {

/// A number, or a text that holds one.
std::optional<double> numberIn(const nlohmann::json* value) {
  if (value && value->is_number()) return value->get<double>();
  if (!value || !value->is_string()) return std::nullopt;
  const auto numbers = string::tovector(value->get_ref<const std::string&>());
  // A text such as "12" parses to a single float and is taken. "1,2" parses to a vector and so
  // counts as no number, just like a missing property.
  if (!numbers || !std::holds_alternative<float>(*numbers)) return std::nullopt;
  return std::get<float>(*numbers);
}

}  // namespace

arbor::Status hideModel(dorviknode::ModelNode& model, arbor::Tick& /*tick*/) {
  model.SetShow(false);
  return arbor::SUCCESS;
}

arbor::Status showModel(dorviknode::ModelNode& model, arbor::Tick& /*tick*/) {
  model.SetShow(true);
  return arbor::SUCCESS;
}

arbor::Status stopModel(dorviknode::ModelNode& model, arbor::Tick& /*tick*/) {
  model.Stop();
  return arbor::SUCCESS;
}

arbor::Status updateModel(dorviknode::ModelNode& model, arbor::Tick& tick) {
  const engine::AnimationState state = model.UpdateAnimation(timeStep(tick));
  if (state == engine::AnimationState::AS_PLAYING) return arbor::RUNNING;
  return state == engine::AnimationState::AS_DONE ? arbor::SUCCESS : arbor::FAILURE;
}

ModelPlay::ModelPlay(const arbor::NodeArgs& args) : ModelAction(args) {
  // They are read at every tick, but a mistake should show at the load.
  for (const char* key : {"framebegin", "frameend"}) static_cast<void>(frame(key));
  static_cast<void>(properties.isOn("loop"));
}

arbor::Status ModelPlay::act(dorviknode::ModelNode& model, arbor::Tick& /*tick*/) {
  model.SetLoop(properties.isOn("loop"));
  // The interval comes before Reset, because a Reset without a frame goes to the start of the
  // interval.
  model.SetAnimationInterval(frame("framebegin"), frame("frameend"));
  model.Reset();
  model.Play();
  return arbor::SUCCESS;
}

int ModelPlay::frame(std::string_view key) const {
  constexpr double kLargest = std::numeric_limits<int>::max();
  // Converting a double beyond the range of int is undefined, so the number is limited first: 3e9
  // becomes 2147483647.
  return static_cast<int>(std::clamp(properties.number(key), -kLargest, kLargest));
}

ModelReset::ModelReset(const arbor::NodeArgs& args)
    : ModelAction(args), frame_(numberIn(properties.optionalValue("frame"))) {}

arbor::Status ModelReset::act(dorviknode::ModelNode& model, arbor::Tick& /*tick*/) {
  model.Reset(frame_);
  return arbor::SUCCESS;
}

}  // namespace kelsa
