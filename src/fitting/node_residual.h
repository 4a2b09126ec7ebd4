#pragma once

#include "fitting/dogleg.h"
#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// The value of an expression, times `weight`, as a block of residuals in the leaf `variable`.
/// After a solve the leaf holds the point last tried, which need not be the solution.
ResidualFunction nodeResidual(const Node& expression, const Node& variable, double weight = 1.0);

}  // namespace kelsa::fitting
