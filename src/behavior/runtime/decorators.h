#pragma once

#include <cstdint>
#include <optional>

#include "behavior/runtime/node.h"

namespace kelsa::arbor {

/// Swaps SUCCESS and FAILURE.
class Inverter : public Decorator {
 public:
  using Decorator::Decorator;

 private:
  Status decorate(Tick& tick) override;
};

/// Runs its child until "maxTime" milliseconds have passed, and fails from then on.
class MaxTime : public Decorator {
 public:
  explicit MaxTime(const NodeArgs& args);

 private:
  Status decorate(Tick& tick) override;

  std::optional<double> milliseconds_;
};

/// The counted runs of a decorator's child. Init zeroes it; reset does not.
inline constexpr Key<std::int64_t> kRunCount{"i"};

/// Counts its child's runs up to "maxLoop". A limit below 0 is no limit.
class CountingDecorator : public Decorator {
 public:
  void init(Tick& tick) override;

 protected:
  CountingDecorator(const NodeArgs& args, std::string_view title_template, double default_limit);

  [[nodiscard]] bool isUnlimited() const { return limit_ < 0; }
  [[nodiscard]] bool allows(std::int64_t count) const {
    return isUnlimited() || static_cast<double>(count) < limit_;
  }

  /// Runs the child again and again while `goes_on` holds for its status, and answers the last status, or
  /// `idle` when the limit had been reached before. When the tick's budget runs out the child answers
  /// RUNNING, so the loop stops there and goes on in the next tick with the round that was cut.
  Status repeat(Tick& tick, Status idle, bool (*goes_on)(Status));

 private:
  double limit_;
};

/// Lets its child finish "maxLoop" times, and fails from then on.
class Limiter : public CountingDecorator {
 public:
  explicit Limiter(const NodeArgs& args) : CountingDecorator(args, "Limit <maxLoop> Activations", 1) {}

 private:
  Status decorate(Tick& tick) override;
};

class Repeater : public CountingDecorator {
 public:
  explicit Repeater(const NodeArgs& args) : CountingDecorator(args, "Repeater <maxLoop>x", -1) {}

 private:
  Status decorate(Tick& tick) override;
};

class RepeatUntilFailure : public CountingDecorator {
 public:
  explicit RepeatUntilFailure(const NodeArgs& args) : CountingDecorator(args, "Repeat Until Failure", -1) {}

 private:
  Status decorate(Tick& tick) override;
};

class RepeatUntilSuccess : public CountingDecorator {
 public:
  explicit RepeatUntilSuccess(const NodeArgs& args) : CountingDecorator(args, "Repeat Until Success", -1) {}

 private:
  Status decorate(Tick& tick) override;
};

}  // namespace kelsa::arbor
