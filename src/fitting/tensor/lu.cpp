#include <cmath>
#include <limits>

#include <Eigen/LU>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

/// Rounding seldom leaves a singular matrix an exact zero pivot. Each pivot is held against the terms that
/// cancelled in it rather than against the other pivots, so that a badly scaled matrix still counts as
/// regular.
bool hasLostPivot(const Eigen::MatrixXd& lu) {
  const double tolerance = 4.0 * static_cast<double>(lu.rows()) * std::numeric_limits<double>::epsilon();
  for (Eigen::Index k = 0; k < lu.rows(); ++k) {
    double cancelled = 0.0;
    for (Eigen::Index j = 0; j < k; ++j) cancelled += std::abs(lu(k, j) * lu(j, k));
    if (!(std::abs(lu(k, k)) > tolerance * cancelled)) return true;
  }
  return false;
}

}  // namespace

std::optional<Tensor> solveLu(const Tensor& a, const Tensor& b) {
  requireSquare(a, "LU solve");
  Tensor x = zeroSolution(a, b, "LU solve");
  if (x.count() == 0) return x;
  const Eigen::PartialPivLU<Eigen::MatrixXd> lu(asMatrix(a));
  if (hasLostPivot(lu.matrixLU())) return std::nullopt;
  for (Eigen::Index column = 0; column < asMatrix(b).cols(); ++column) {
    const Eigen::VectorXd side = asMatrix(b).col(column);
    asMatrix(x).col(column) = Eigen::VectorXd(lu.solve(side));
  }
  return x;
}

Tensor inverse(const Tensor& matrix) {
  requireSquare(matrix, "inverse");
  auto result = solveLu(matrix, Tensor::identity(matrix.rows()));
  if (!result) throw Error("inverse: the " + matrix.shape().text() + " matrix is singular");
  return std::move(*result);
}

}  // namespace kelsa::fitting
