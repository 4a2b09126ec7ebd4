#include <cmath>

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
      const double scale = std::sqrt(std::abs(matrix(i, i))) * std::sqrt(std::abs(matrix(j, j)));
      if (std::abs(matrix(i, j) - matrix(j, i)) > kTolerance * scale) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Tensor> cholesky(const Tensor& matrix) {
  requireSquare(matrix, "cholesky");
  if (matrix.count() == 0) return matrix;
  Eigen::MatrixXd factor = asMatrix(matrix);
  if (!matrix.isFinite() || !isSymmetric(factor)) return std::nullopt;
  const Eigen::LLT<Eigen::MatrixXd> llt(factor);
  if (llt.info() != Eigen::Success) return std::nullopt;
  factor = llt.matrixL();
  return toTensor(factor);
}

}  // namespace kelsa::fitting
