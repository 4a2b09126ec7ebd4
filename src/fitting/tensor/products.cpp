/*
 * Computes products and norms by laying Eigen views over the tensors' own numbers. Shapes are
 * checked before a view is multiplied, and empty operands are handled apart. The outer product is
 * built on the matrix product, and the Kronecker product on the outer one.
 */
#include <cmath>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

Tensor matmul(const Tensor& a, const Tensor& b) {
  Tensor product;
  matmul(a, b, product);
  return product;
}

void matmul(const Tensor& a, const Tensor& b, Tensor& product) {
  if (a.rank() == 1 && b.rank() == 1) {
    const double sum = dot(a, b);
    product.setShape(Shape());
    product.values()[0] = sum;
    return;
  }
  if (a.rank() != 2 || b.rank() < 1 || b.rank() > 2 || a.columns() != b.rows()) {
    throwMisfit("matrix product", a.shape(), b.shape());
  }
  // A 2 x 3 matrix by a 3 x 4 one takes [3 x 4] and makes it [2 x 4]; by a vector [3] it gives
  // [2].
  product.setShape(b.shape().resized(1, a.rows()));
  // A 2 x 0 matrix by a 0 x 3 one still has six elements, each a sum of no terms, so they must be
  // set to 0.
  if (a.count() == 0 || b.count() == 0) {
    asVector(product).setZero();
  } else {
    asMatrix(product).noalias() = asMatrix(a) * asMatrix(b);
  }
}

Tensor transposeTimes(const Tensor& a, const Tensor& v) {
  if (a.rank() != 2 || v.rank() != 1 || a.rows() != v.rows()) {
    throwMisfit("transposed product", a.shape(), v.shape());
  }
  Tensor product({a.columns()});
  if (a.count() > 0) asVector(product).noalias() = asMatrix(a).transpose() * asVector(v);
  return product;
}

Tensor gram(const Tensor& a) {
  a.shape().require({kAny, kAny}, "gram");
  Tensor product({a.columns(), a.columns()});
  if (a.count() == 0) return product;
  // `rankUpdate` adds u·uᵀ for the u it is given, hence the transpose; it fills the lower triangle
  // only, and the mirroring supplies the rest.
  asMatrix(product).selfadjointView<Eigen::Lower>().rankUpdate(asMatrix(a).transpose());
  mirrorLowerTriangle(product);
  return product;
}

void mirrorLowerTriangle(Tensor& matrix) {
  requireSquare(matrix, "mirrorLowerTriangle");
  auto view = asMatrix(matrix);
  // Reads below the diagonal and writes above it, so working in place overwrites nothing that is
  // still to be read.
  view.triangularView<Eigen::StrictlyUpper>() = view.transpose();
}

double dot(const Tensor& a, const Tensor& b) {
  if (a.count() != b.count()) throwMisfit("dot product", a.shape(), b.shape());
  return asVector(a).dot(asVector(b));
}

Tensor outer(const Tensor& a, const Tensor& b) {
  return matmul(a.reshaped({a.count(), 1}), b.reshaped({1, b.count()}));
}

double norm(const Tensor& tensor, double p) {
  if (p == 2.0 || tensor.count() == 0) return asVector(tensor).norm();
  // High powers leave the range of a double early unless the elements are scaled first.
  const double largest = asVector(tensor).cwiseAbs().maxCoeff<Eigen::PropagateNaN>();
  // Zero would become a divisor below, and an infinity or NaN is already the answer.
  if (largest == 0.0 || !std::isfinite(largest)) return largest;
  double sum = 0.0;
  // For 3 and -4 with p = 1, the sum is 0.75 + 1 = 1.75, and 4 · 1.75 gives 7.
  for (const double value : tensor.values()) sum += std::pow(std::abs(value) / largest, p);
  return largest * std::pow(sum, 1.0 / p);
}

Tensor kron(const Tensor& a, const Tensor& b) {
  if (a.rank() != 2 || b.rank() != 2) throwMisfit("kron", a.shape(), b.shape());
  // The outer product holds every a(i, j)·b(k, l) in the order i, j, k, l. Swapping the middle two
  // puts k beside i, so 2 x 2 and 3 x 3 go through [2 x 3 x 2 x 3] to [6 x 6].
  const Tensor blocks = outer(a, b).reshaped({a.rows(), a.columns(), b.rows(), b.columns()});
  return blocks.permuted({1, 3, 2, 4}).reshaped({a.rows() * b.rows(), a.columns() * b.columns()});
}

}  // namespace kelsa::fitting
