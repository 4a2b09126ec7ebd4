#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "behavior/runtime/node.h"
#include "camera/defined.h"

namespace kelsa {

class basedetect;
class Context;

/// Whether the person shows the action named "id"; the first record that does becomes "activetarget".
/// Constructing it switches the recognition of that action on.
class TargetAction : public arbor::Condition {
 public:
  TargetAction(const arbor::NodeArgs& args, Context& context, basedetect& videodecet);

  arbor::Status tick(arbor::Tick& tick) override;

 private:
  std::optional<defined::triggerType> actionid_;
};

class TargetFace : public arbor::Condition {
 public:
  using Condition::Condition;

  arbor::Status tick(arbor::Tick& tick) override;
};

/// Whether the person's stage equals "stage" in kind and value. ERROR outside a person scope.
class TargetStageCheck : public arbor::Condition {
 public:
  explicit TargetStageCheck(const arbor::NodeArgs& args);

  arbor::Status tick(arbor::Tick& tick) override;

 private:
  nlohmann::json stage_;
};

/// Whether the playback volume reaches "volume".
class VolumeAction : public arbor::Condition {
 public:
  VolumeAction(const arbor::NodeArgs& args, Context& context)
      : Condition(args), context_(context), volume_(properties.number("volume")) {}

  arbor::Status tick(arbor::Tick& tick) final;

 private:
  [[nodiscard]] virtual double measure(Context& context) const;

  Context& context_;
  double volume_;
};

/// The same for the volume that the sound player last cached.
class VolumeActionCached : public VolumeAction {
 public:
  using VolumeAction::VolumeAction;

 private:
  [[nodiscard]] double measure(Context& context) const override;
};

}  // namespace kelsa
