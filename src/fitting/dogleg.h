#pragma once

#include <concepts>
#include <functional>
#include <limits>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "fitting/nodes/jacobian.h"
#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// What a residual function gives: a value of its own, or, from a function that returns a const reference,
/// one that it keeps and lends until it is next called. Lending costs the function no allocation.
template <class Value>
class Given {
 public:
  Given(Value&& own) : value_(std::move(own)) {}
  Given(const Value& lent) : value_(&lent) {}
  // A Given is not convertible to its value, so the constraint leaves the copy and move constructors alone.
  template <class Other>
  requires(std::convertible_to<Other, Value> && !std::same_as<std::remove_cvref_t<Other>, Value>)
      Given(Other&& other)  // NOLINT(bugprone-forwarding-reference-overload)
      : value_(Value(std::forward<Other>(other))) {}

  [[nodiscard]] const Value& get() const {
    const auto* lent = std::get_if<const Value*>(&value_);
    return lent ? **lent : std::get<Value>(value_);
  }

  /// Moves or copies the value into `target`.
  void moveTo(Value& target) && {
    if (auto* own = std::get_if<Value>(&value_)) {
      target = std::move(*own);
    } else {
      target = get();
    }
  }

 private:
  std::variant<Value, const Value*> value_;
};

/// One block of residuals. Both functions get a point in the shape of the caller's tensor.
struct ResidualFunction {
  /// The residuals, in any shape.
  std::function<Given<Tensor>(const Tensor&)> fx;
  /// One row per residual and one column per variable, both flattened row-major. A number stands for that
  /// multiple of the identity, for a block that has a residual for each variable.
  std::function<Given<Jacobian>(const Tensor&)> dx;
};

struct DoglegConfig {
  int maxiter = 200;
  /// Counts the start and the accepted steps.
  double max_fevals = std::numeric_limits<double>::infinity();
  /// Stop when the 10-norm of the gradient falls below this.
  double e_1 = 1e-15;
  /// Stop when the step or the trust radius is at most this times the norm of the point.
  double e_2 = 1e-15;
  /// Stop when a step improves the sum of squares by less than this fraction; 0 never stops.
  double e_3 = 0.0;
  /// The ratios of actual to predicted improvement above which the radius grows and below which it shrinks.
  /// `dogleg` sets both back to these values.
  double ub = 0.9;
  double lb = 0.05;
};

/// Minimises the sum of squares of all residuals by Powell's dogleg method, starting from `x`. Writes the
/// best point into `x`, returns it too, and logs one line that says why it stopped.
///
/// A step to where a residual or a derivative is not finite is rejected. Such a start, blocks that do not fit
/// and errors of the functions throw, and leave `x` alone. Calls share no state, so solves may nest.
Tensor dogleg(Log& log, const std::vector<ResidualFunction>& funcs, Tensor& x, DoglegConfig& config);
Tensor dogleg(Log& log, const std::vector<ResidualFunction>& funcs, Tensor& x, DoglegConfig&& config = {});

}  // namespace kelsa::fitting
