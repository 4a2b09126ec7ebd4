#include "fitting/node_residual.h"

namespace kelsa::fitting {

ResidualFunction nodeResidual(const Node& expression, const Node& variable, double weight) {
  if (!expression || !variable) throw Error("nodeResidual: a node is null");
  // All blocks and both their functions visit the same point; only the first visit should cost an evaluation.
  const auto move_to = [variable](const Tensor& point) {
    if (variable->R() != point) variable->VFromTensor(point);
  };
  return {.fx =
              [=](const Tensor& point) {
                move_to(point);
                return weight * expression->R();
              },
          .dx =
              [=](const Tensor& point) {
                move_to(point);
                return (Jacobian(weight) * expression->D2(variable)).matrix(point.count());
              }};
}

}  // namespace kelsa::fitting
