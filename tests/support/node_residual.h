#pragma once

#include "fitting/dogleg.h"
#include "fitting/nodes/expression.h"

namespace kelsa::test {

/// The value of an expression, times `weight`, as a block of residuals in the leaf `variable`.
/// After a solve the leaf holds the point last tried, which need not be the solution.
inline fitting::ResidualFunction nodeResidual(const fitting::Node& expression, const fitting::Node& variable,
                                              double weight = 1.0) {
  using namespace fitting;
  // All blocks and both their functions visit the same point; only the first visit should cost an evaluation.
  const auto move_to = [variable](const Tensor& point) {
    if (variable->R() != point) variable->VFromTensor(point);
  };
  const auto fx = [=](const Tensor& point) {
    move_to(point);
    return weight * expression->R();
  };
  const auto dx = [=](const Tensor& point) {
    move_to(point);
    return Jacobian(weight) * expression->D2(variable);
  };
  return {fx, dx};
}

}  // namespace kelsa::test
