#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/SVD>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

Svd svd(const Tensor& matrix) {
  matrix.shape().require({kAny, kAny}, "svd");
  if (!matrix.isFinite()) throw Error("svd: the " + matrix.shape().text() + " matrix is not finite");
  if (matrix.count() == 0) return {Tensor({matrix.rows(), 0}), Tensor(), Tensor({matrix.columns(), 0})};
  const Eigen::JacobiSVD<Eigen::MatrixXd> parts(asMatrix(matrix), Eigen::ComputeThinU | Eigen::ComputeThinV);
  return {toTensor(parts.matrixU()), toTensor(parts.singularValues()).flattened(), toTensor(parts.matrixV())};
}

Tensor solveLeastSquares(const Tensor& a, const Tensor& b) {
  Tensor zeros = zeroSolution(a, b, "least squares");
  const auto [u, s, v] = svd(a);
  if (s.count() == 0) return zeros;
  const double cutoff = std::max(a.rows(), a.columns()) * std::numeric_limits<double>::epsilon() * s(1);
  const Tensor inverted = s.map([=](double value) { return value > cutoff ? 1.0 / value : 0.0; });
  return matmul(v, matmul(Tensor::diagonal(inverted), matmul(u.transposed(), b)));
}

double det(const Tensor& matrix) {
  requireSquare(matrix, "det");
  return asVector(svd(matrix).s).prod();
}

double logdet(const Tensor& matrix) {
  requireSquare(matrix, "logdet");
  double sum = 0.0;
  if (const auto factor = cholesky(matrix)) {
    for (int i = 1; i <= matrix.rows(); ++i) sum += 2.0 * std::log((*factor)(i, i));
    return sum;
  }
  const Svd parts = svd(matrix);
  for (const double value : parts.s.values()) sum += std::log(value);
  return sum;
}

}  // namespace kelsa::fitting
