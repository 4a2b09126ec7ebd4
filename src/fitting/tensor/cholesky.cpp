/*
 * Factorises symmetric positive definite matrices as L·Lᵀ through Eigen, either to solve a system
 * or to hand out L. The solver keeps its factors and two work vectors between calls, and rejects
 * pivots that are lost in rounding. The free function tests finiteness and symmetry instead, and
 * leaves definiteness to Eigen.
 */
#include <cmath>
#include <memory>

#include <Eigen/Cholesky>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

/// Eigen reads one triangle only, so it would factorise a different matrix without complaint.
bool isSymmetric(const Eigen::MatrixXd& matrix) {
  constexpr double kTolerance = 1e-12;
  for (Eigen::Index i = 0; i < matrix.rows(); ++i) {
    for (Eigen::Index j = 0; j < i; ++j) {
      // Diagonal elements 4 and 9 give a scale of 6, so the pair may differ by 6e-12. Taking the
      // roots separately keeps the product of two huge elements from overflowing.
      const double scale = std::sqrt(std::abs(matrix(i, i))) * std::sqrt(std::abs(matrix(j, j)));
      if (std::abs(matrix(i, j) - matrix(j, i)) > kTolerance * scale) return false;
    }
  }
  return true;
}

/// Each pivot of L·Lᵀ is held against the squares that were taken from it, as `LuSolver` holds its pivots.
bool hasLostSquare(const Eigen::MatrixXd& factor) {
  const double tolerance = pivotTolerance(factor.rows());
  for (Eigen::Index k = 0; k < factor.rows(); ++k) {
    // For [[1, 1], [1, 1 + 4ε]] the second pivot is 4ε while the limit is 8ε · 1, so it counts as
    // lost. The negation catches NaN as well.
    const double pivot = factor(k, k) * factor(k, k);
    if (!(pivot > tolerance * factor.row(k).head(k).squaredNorm())) return true;
  }
  return false;
}

}  // namespace

struct CholeskySolver::Factors {
  Eigen::LLT<Eigen::MatrixXd> llt;
  Eigen::VectorXd side;
  Eigen::VectorXd solution;
};

CholeskySolver::CholeskySolver() : factors_(std::make_unique<Factors>()) {}
CholeskySolver::~CholeskySolver() = default;

bool CholeskySolver::solve(const Tensor& a, const Tensor& b, Tensor& x) {
  requireSquare(a, "Cholesky solve");
  const Shape shape = solutionShape(a, b, "Cholesky solve");
  if (x.shape() != shape) x = Tensor(shape);
  // With no unknowns or no right-hand sides there is nothing to solve, and the numbers of a are
  // not looked at.
  if (x.count() == 0) return true;
  factors_->llt.compute(asMatrix(a));
  if (factors_->llt.info() != Eigen::Success || hasLostSquare(factors_->llt.matrixLLT())) return false;
  solveByColumns(factors_->llt, b, x, factors_->side, factors_->solution);
  return true;
}

std::optional<Tensor> cholesky(const Tensor& matrix) {
  requireSquare(matrix, "cholesky");
  if (matrix.count() == 0) return matrix;
  Eigen::MatrixXd factor = asMatrix(matrix);
  // Finiteness goes first because a NaN difference compares false and would pass as symmetric.
  if (!matrix.isFinite() || !isSymmetric(factor)) return std::nullopt;
  const Eigen::LLT<Eigen::MatrixXd> llt(factor);
  if (llt.info() != Eigen::Success) return std::nullopt;
  // Assigning the triangular view to a dense matrix also writes the zeros above the diagonal.
  factor = llt.matrixL();
  return toTensor(factor);
}

}  // namespace kelsa::fitting
