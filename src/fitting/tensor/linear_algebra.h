#pragma once

#include <memory>
#include <optional>

#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// Matrix by matrix, matrix by vector (a vector), or vector by vector (their dot product, of rank 0).
Tensor matmul(const Tensor& a, const Tensor& b);
/// The same in the storage of `product`, which must be neither a nor b.
void matmul(const Tensor& a, const Tensor& b, Tensor& product);

/// aᵀ·v for a matrix and a vector, without forming the transpose.
Tensor transposeTimes(const Tensor& a, const Tensor& v);

/// aᵀ·a, in half the work of a general product.
Tensor gram(const Tensor& a);

/// Copies the lower triangle of a square matrix onto its upper one.
void mirrorLowerTriangle(Tensor& matrix);

/// These three see tensors of any shape as their flattened elements.
double dot(const Tensor& a, const Tensor& b);
Tensor outer(const Tensor& a, const Tensor& b);
double norm(const Tensor& tensor, double p = 2.0);

/// The Kronecker product of two matrices: the matrix of the blocks a(i, j)·b.
Tensor kron(const Tensor& a, const Tensor& b);

/// Solves a·x = b by LU with partial pivoting; b is a vector or a matrix. Gives nothing when a is singular,
/// that is, when a pivot is no larger than the rounding errors that went into it.
std::optional<Tensor> solveLu(const Tensor& a, const Tensor& b);

/// `solveLu` again and again at one size: once warm, it allocates nothing.
class LuSolver {
 public:
  LuSolver();
  ~LuSolver();
  LuSolver(const LuSolver&) = delete;
  LuSolver& operator=(const LuSolver&) = delete;

  /// Writes the solution into `x`, in the numbers it has when its shape is right. False where `solveLu` gives
  /// nothing; `x` then holds no solution.
  bool solve(const Tensor& a, const Tensor& b, Tensor& x);

 private:
  struct Factors;
  std::unique_ptr<Factors> factors_;
};

/// Solves a·x = b for a symmetric positive definite a, of which it reads the lower triangle; once warm, it
/// allocates nothing.
class CholeskySolver {
 public:
  CholeskySolver();
  ~CholeskySolver();
  CholeskySolver(const CholeskySolver&) = delete;
  CholeskySolver& operator=(const CholeskySolver&) = delete;

  /// Writes the solution into `x`, in the numbers it has when its shape is right. False, with `x` holding no
  /// solution, when a is not positive definite or a pivot is no larger than the rounding errors that went
  /// into it, as `solveLu` counts them.
  bool solve(const Tensor& a, const Tensor& b, Tensor& x);

 private:
  struct Factors;
  std::unique_ptr<Factors> factors_;
};

/// Throws for a singular matrix.
Tensor inverse(const Tensor& matrix);

/// The lower triangular L with matrix = L·Lᵀ, or nothing unless the matrix is symmetric positive definite.
std::optional<Tensor> cholesky(const Tensor& matrix);

/// matrix = u·diagonal(s)·vᵀ; for an m x n matrix and k = min(m, n), u is m x k and v is n x k.
struct Svd {
  Tensor u;
  Tensor s;  ///< Largest first.
  Tensor v;
};

/// Throws for a matrix that is not finite.
Svd svd(const Tensor& matrix);

/// The shortest x that minimises |a·x - b|. Singular values up to max(m, n)·ε times the largest count as 0.
Tensor solveLeastSquares(const Tensor& a, const Tensor& b);

/// The absolute value of the determinant.
double det(const Tensor& matrix);

/// The logarithm of `det`, also where `det` itself would overflow or underflow.
double logdet(const Tensor& matrix);

}  // namespace kelsa::fitting
