#pragma once

// The nodes that act on the effect's own course: its time, its stage and its log.

#include <nlohmann/json.hpp>

#include "behavior/nodes/scoped_action.h"

namespace kelsa {

/// Changes the time factor by "speed" a second, and scales the step that the later nodes of the tick see.
class TimeAction : public arbor::Action {
 public:
  explicit TimeAction(const arbor::NodeArgs& args) : Action(args), timespeed_(properties.number("speed")) {}

  arbor::Status tick(arbor::Tick& tick) final;

 private:
  [[nodiscard]] virtual double next(double factor, double change) const = 0;

  double timespeed_;
};

class TimeRecover : public TimeAction {
 public:
  using TimeAction::TimeAction;

 private:
  [[nodiscard]] double next(double factor, double change) const override;
};

class TimeSlowdown : public TimeAction {
 public:
  using TimeAction::TimeAction;

 private:
  [[nodiscard]] double next(double factor, double change) const override;
};

class TargetSetStage : public ScopedAction<keys::targetscope> {
 public:
  explicit TargetSetStage(const arbor::NodeArgs& args);

 private:
  arbor::Status act(PersonTargetBase& person, arbor::Tick& tick) override;

  nlohmann::json stage_;
};

class SystemLoger : public arbor::Action {
 public:
  explicit SystemLoger(const arbor::NodeArgs& args);

  arbor::Status tick(arbor::Tick& tick) override;

 private:
  std::string content_;
};

/// Turns its child's RUNNING into SUCCESS, so that a sequence goes on past it.
class isRunning : public arbor::Decorator {
 public:
  using Decorator::Decorator;

 private:
  arbor::Status decorate(arbor::Tick& tick) override;
};

}  // namespace kelsa
