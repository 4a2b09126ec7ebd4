#include <cmath>
#include <memory>

#include <Eigen/LU>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

/// Rounding seldom leaves a singular matrix an exact zero pivot. Each pivot is held against the terms that
/// cancelled in it rather than against the other pivots, so that a badly scaled matrix still counts as
/// regular.
bool hasLostPivot(const Eigen::MatrixXd& lu) {
  const double tolerance = pivotTolerance(lu.rows());
  for (Eigen::Index k = 0; k < lu.rows(); ++k) {
    double cancelled = 0.0;
    for (Eigen::Index j = 0; j < k; ++j) cancelled += std::abs(lu(k, j) * lu(j, k));
    if (!(std::abs(lu(k, k)) > tolerance * cancelled)) return true;
  }
  return false;
}

}  // namespace

struct LuSolver::Factors {
  Eigen::PartialPivLU<Eigen::MatrixXd> lu;
  Eigen::VectorXd side;
  Eigen::VectorXd solution;
};

LuSolver::LuSolver() : factors_(std::make_unique<Factors>()) {}
LuSolver::~LuSolver() = default;

bool LuSolver::solve(const Tensor& a, const Tensor& b, Tensor& x) {
  requireSquare(a, "LU solve");
  const Shape shape = solutionShape(a, b, "LU solve");
  if (x.shape() != shape) x = Tensor(shape);
  if (x.count() == 0) return true;
  factors_->lu.compute(asMatrix(a));
  if (hasLostPivot(factors_->lu.matrixLU())) return false;
  solveByColumns(factors_->lu, b, x, factors_->side, factors_->solution);
  return true;
}

std::optional<Tensor> solveLu(const Tensor& a, const Tensor& b) {
  Tensor x;
  if (!LuSolver().solve(a, b, x)) return std::nullopt;
  return x;
}

Tensor inverse(const Tensor& matrix) {
  requireSquare(matrix, "inverse");
  auto result = solveLu(matrix, Tensor::identity(matrix.rows()));
  if (!result) throw Error("inverse: the " + matrix.shape().text() + " matrix is singular");
  return std::move(*result);
}

}  // namespace kelsa::fitting
