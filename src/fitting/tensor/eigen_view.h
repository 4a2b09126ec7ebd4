#pragma once

// Eigen is slow to compile: include this only from the .cpp files of this library that need it.

#include <limits>

#include <Eigen/Core>

#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

using RowMajorMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

/// A tensor's own numbers as an Eigen matrix; a vector is one column.
template <class Matrix, class Owner>
Eigen::Map<Matrix> viewOf(Owner& tensor) {
  if (tensor.rank() != 1) tensor.shape().require({kAny, kAny}, "matrix operation");
  return {tensor.values().data(), tensor.rows(), tensor.rank() == 1 ? 1 : tensor.columns()};
}

inline Eigen::Map<const RowMajorMatrix> asMatrix(const Tensor& tensor) {
  return viewOf<const RowMajorMatrix>(tensor);
}

inline Eigen::Map<RowMajorMatrix> asMatrix(Tensor& tensor) {
  return viewOf<RowMajorMatrix>(tensor);
}

/// All the numbers of a tensor of any shape.
inline Eigen::Map<const Eigen::VectorXd> asVector(const Tensor& tensor) {
  return {tensor.values().data(), tensor.count()};
}

inline Eigen::Map<Eigen::VectorXd> asVector(Tensor& tensor) {
  return {tensor.values().data(), tensor.count()};
}

inline Tensor toTensor(const Eigen::MatrixXd& matrix) {
  Tensor result({static_cast<int>(matrix.rows()), static_cast<int>(matrix.cols())});
  asMatrix(result) = matrix;
  return result;
}

/// How much of the rounding errors that went into a pivot it must exceed for its matrix to count as regular.
inline double pivotTolerance(Eigen::Index size) {
  return 4.0 * static_cast<double>(size) * std::numeric_limits<double>::epsilon();
}

inline void requireSquare(const Tensor& matrix, std::string_view who) {
  matrix.shape().require({kAny, kAny}, who);
  matrix.shape().require({matrix.rows(), matrix.rows()}, who);
}

/// The shape of the x of a·x = b: a vector for a vector b, a matrix for a matrix.
inline Shape solutionShape(const Tensor& a, const Tensor& b, std::string_view who) {
  if (a.rank() != 2 || b.rank() < 1 || b.rank() > 2 || a.rows() != b.rows()) {
    throwMisfit(who, a.shape(), b.shape());
  }
  return b.shape().resized(1, a.columns());
}

/// That x as zeros.
inline Tensor zeroSolution(const Tensor& a, const Tensor& b, std::string_view who) {
  return Tensor(solutionShape(a, b, who));
}

/// Writes into `x` the solution of a·x = b for each column of b, through `factors`, a factorisation of a, and
/// the two vectors that it keeps warm.
template <class Factorization>
void solveByColumns(const Factorization& factors, const Tensor& b, Tensor& x, Eigen::VectorXd& side,
                    Eigen::VectorXd& solution) {
  for (Eigen::Index column = 0; column < asMatrix(b).cols(); ++column) {
    side = asMatrix(b).col(column);
    solution = factors.solve(side);
    asMatrix(x).col(column) = solution;
  }
}

}  // namespace kelsa::fitting
