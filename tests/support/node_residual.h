#pragma once

#include <memory>

#include "fitting/dogleg.h"
#include "fitting/nodes/expression.h"

namespace kelsa::test {

/// The value of an expression, times `weight`, as a block of residuals in the leaf `variable`.
/// After a solve the leaf holds the point last tried, which need not be the solution. Both functions lend
/// what they give, so that once warm they allocate nothing.
inline fitting::ResidualFunction nodeResidual(const fitting::Node& expression, const fitting::Node& variable,
                                              double weight = 1.0) {
  using namespace fitting;
  // All blocks and both their functions visit the same point; only the first visit should cost an evaluation.
  const auto move_to = [variable](const Tensor& point) {
    if (variable->R() != point) variable->VFromTensor(point);
  };
  struct Weighted {
    Tensor residuals;
    Jacobian jacobian = 1.0;
    JacobianProduct product;
  };
  const auto weighted = std::make_shared<Weighted>();
  const auto fx = [=](const Tensor& point) -> const Tensor& {
    move_to(point);
    const Tensor& value = expression->R();
    if (weight == 1.0) return value;
    weighted->residuals = value;
    for (double& each : weighted->residuals.values()) each *= weight;
    return weighted->residuals;
  };
  const auto dx = [=](const Tensor& point) -> const Jacobian& {
    move_to(point);
    weighted->jacobian = weight;
    return weighted->product.of(weighted->jacobian, expression->D2(variable));
  };
  return {fx, dx};
}

}  // namespace kelsa::test
