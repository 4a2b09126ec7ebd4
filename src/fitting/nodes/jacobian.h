#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// How a node kind writes down a Jacobian that is mostly zeros: row after row, only the other entries.
class SparseRows {
 public:
  /// `expected_entries` only saves reallocation.
  SparseRows(int columns, int expected_entries);

  /// Adds an entry to the current row. The column counts from 0 and is not checked.
  void add(int column, double value) {
    entry_columns_.push_back(column);
    entry_values_.push_back(value);
  }
  void endRow() { row_starts_.push_back(static_cast<int>(entry_values_.size())); }

  [[nodiscard]] Shape shape() const { return {static_cast<int>(row_starts_.size()) - 1, columns_}; }

  /// No rows, of this many columns, in the storage there is.
  void clear(int columns);

 private:
  friend class Jacobian;

  int columns_;
  std::vector<int> row_starts_{0};
  std::vector<int> entry_columns_;
  std::vector<double> entry_values_;
};

/// The derivative of a value: one row per number of the value and one column per number of the variable, both
/// flattened row-major. A plain number stands for that multiple of the identity.
///
/// Callers read a dense matrix; along the chain rule, known zeros are neither stored nor multiplied.
class Jacobian {
 public:
  Jacobian(double number) : form_(number) {}
  Jacobian(Tensor matrix);
  Jacobian(SparseRows rows) : form_(std::move(rows)) {}

  static Jacobian diagonal(const Tensor& entries);

  /// The numbers 1 and -1, for nodes that pass an operand on.
  static const Jacobian& one();
  static const Jacobian& minusOne();

  /// Turns into empty sparse rows, or into a matrix of this shape whose numbers are left to the caller, and
  /// keeps the storage it had for that form: a node that gives a Jacobian of one size again and again
  /// allocates once.
  SparseRows& becomeRows(int columns);
  Tensor& becomeMatrix(const Shape& shape);

  [[nodiscard]] bool isNumber() const { return std::holds_alternative<double>(form_); }

  /// Throws for a matrix.
  [[nodiscard]] double number() const;

  /// Throws for a number, which has no size of its own.
  [[nodiscard]] Tensor matrix() const;

  /// The matrix in either case: a number is spread over a diagonal of this many variables.
  [[nodiscard]] Tensor matrix(int variables) const;

  /// For the normal equations of a least-squares step: adds Jᵀ·J to the lower triangle of the square `gram`
  /// and Jᵀ·r to `gradient`, without forming a number's identity. Throws, naming `who`, unless J has a row
  /// per number of `residuals` and a column per number of `gradient`.
  void addNormalEquations(const Tensor& residuals, Tensor& gram, Tensor& gradient,
                          std::string_view who) const;

  friend Jacobian operator*(const Jacobian& left, const Jacobian& right);

 private:
  friend class JacobianProduct;

  [[nodiscard]] Shape shape() const;
  void scale(double factor);
  static auto view(const SparseRows& rows);

  std::variant<double, Tensor, SparseRows> form_;
};

/// Where a product of Jacobians is formed again and again, as by the chain rule, without allocating once
/// warm.
class JacobianProduct {
 public:
  /// left·right. Where one of them is the number 1 this is the other one itself; else it is held here until
  /// the next call. Neither may be the product of an earlier call.
  const Jacobian& of(const Jacobian& left, const Jacobian& right);

 private:
  Jacobian product_ = 1.0;
  Tensor dense_right_;
};

}  // namespace kelsa::fitting
