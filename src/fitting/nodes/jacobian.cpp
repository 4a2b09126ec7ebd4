/*
 * Stores derivatives as a number, a dense matrix or compressed sparse rows, and picks the
 * arithmetic by form. Sparse rows reach Eigen as a view of their own arrays, without a copy.
 * Chain-rule products of two matrices come out dense, while a number only scales the other side
 * or, if it is 1, passes it through. The normal equations are accumulated from whichever form is
 * there, with shapes checked before Eigen sees them.
 */
#include "fitting/nodes/jacobian.h"

#include <Eigen/SparseCore>
#include <fmt/core.h>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

SparseRows::SparseRows(int columns, int expected_entries) : columns_(columns) {
  entry_columns_.reserve(expected_entries);
  entry_values_.reserve(expected_entries);
}

void SparseRows::clear(int columns) {
  columns_ = columns;
  // The leading 0 is the start of the first row, so there is one more start than rows: rows of 2
  // and 1 entries give {0, 2, 3}.
  row_starts_.assign(1, 0);
  entry_columns_.clear();
  entry_values_.clear();
}

// Defined ahead of its callers because its return type is deduced. The view borrows the arrays, so
// the rows must outlive it and stay unchanged; every row must have been ended, and Eigen expects
// its columns in increasing order.
auto Jacobian::view(const SparseRows& rows) {
  return Eigen::Map<const Eigen::SparseMatrix<double, Eigen::RowMajor>>(
      rows.shape().size(1), rows.columns_, rows.row_starts_.back(), rows.row_starts_.data(),
      rows.entry_columns_.data(), rows.entry_values_.data());
}

Jacobian::Jacobian(Tensor matrix) {
  matrix.shape().require({kAny, kAny}, "Jacobian");
  form_ = std::move(matrix);
}

Jacobian Jacobian::diagonal(const Tensor& entries) {
  SparseRows rows(entries.count(), entries.count());
  for (int column = 0; const double value : entries.values()) {
    rows.add(column++, value);
    rows.endRow();
  }
  return rows;
}

// A static lives on after the call, so nodes can return it by reference without keeping a copy.
const Jacobian& Jacobian::one() {
  static const Jacobian number = 1.0;
  return number;
}

const Jacobian& Jacobian::minusOne() {
  static const Jacobian number = -1.0;
  return number;
}

SparseRows& Jacobian::becomeRows(int columns) {
  if (auto* rows = std::get_if<SparseRows>(&form_)) {
    rows->clear(columns);
    return *rows;
  }
  return form_.emplace<SparseRows>(columns, 0);
}

Tensor& Jacobian::becomeMatrix(const Shape& shape) {
  if (auto* dense = std::get_if<Tensor>(&form_)) {
    dense->setShape(shape);
    return *dense;
  }
  return form_.emplace<Tensor>(shape);
}

double Jacobian::number() const {
  if (!isNumber()) throw Error("the Jacobian is a " + shape().text() + " matrix, not a number");
  return std::get<double>(form_);
}

Tensor Jacobian::matrix() const {
  if (isNumber()) throw Error("the Jacobian is a number, not a matrix");
  if (const auto* dense = std::get_if<Tensor>(&form_)) return *dense;
  // A tensor made from a shape starts at zero, so adding the stored entries completes the matrix.
  Tensor dense(shape());
  asMatrix(dense) += view(std::get<SparseRows>(form_));
  return dense;
}

Tensor Jacobian::matrix(int variables) const {
  // The number 2 with 3 variables becomes a 3 x 3 matrix with 2 on the diagonal.
  return isNumber() ? Tensor::diagonal(Tensor({variables}, number())) : matrix();
}

// There is no case for a number: `std::get` would throw `std::bad_variant_access`, so callers rule
// that form out first.
Shape Jacobian::shape() const {
  const auto* dense = std::get_if<Tensor>(&form_);
  return dense ? dense->shape() : std::get<SparseRows>(form_).shape();
}

void Jacobian::scale(double factor) {
  if (factor == 1.0) return;
  if (auto* number = std::get_if<double>(&form_)) {
    *number *= factor;
  } else if (auto* dense = std::get_if<Tensor>(&form_)) {
    asVector(*dense) *= factor;
  } else {
    for (double& value : std::get<SparseRows>(form_).entry_values_) value *= factor;
  }
}

void Jacobian::addNormalEquations(const Tensor& residuals, Tensor& gram, Tensor& gradient,
                                  std::string_view who) const {
  const int rows = residuals.count();
  const int columns = gradient.count();
  gram.shape().require({columns, columns}, who);
  auto lower = asMatrix(gram);
  if (isNumber()) {
    if (rows != columns) {
      throw Error(
          fmt::format("{}: expected shape [{} x {}], got the number {}", who, rows, columns, number()));
    }
    lower.diagonal().array() += number() * number();
    asVector(gradient) += number() * asVector(residuals);
    return;
  }
  shape().require({rows, columns}, who);
  if (const auto* dense = std::get_if<Tensor>(&form_)) {
    // A matrix without elements adds nothing, and its shape has already been checked.
    if (dense->count() == 0) return;
    lower.selfadjointView<Eigen::Lower>().rankUpdate(asMatrix(*dense).transpose());
    asVector(gradient).noalias() += asMatrix(*dense).transpose() * asVector(residuals);
  } else {
    const auto sparse = view(std::get<SparseRows>(form_));
    // This adds to both triangles, while the dense case writes the lower one only, so the upper
    // triangle of `gram` holds no dependable sum.
    lower += sparse.transpose() * sparse;
    asVector(gradient).noalias() += sparse.transpose() * asVector(residuals);
  }
}

const Jacobian& JacobianProduct::of(const Jacobian& left, const Jacobian& right) {
  if (left.isNumber() && left.number() == 1.0) return right;
  if (right.isNumber() && right.number() == 1.0) return left;
  if (left.isNumber() || right.isNumber()) {
    const bool left_is_number = left.isNumber();
    // The copy overwrites `product_` before the scaling, and the matrix cases below write into it
    // while reading the operands; hence neither operand may live there.
    product_.form_ = left_is_number ? right.form_ : left.form_;
    product_.scale(left_is_number ? left.number() : right.number());
    return product_;
  }
  if (left.shape().size(2) != right.shape().size(1)) throwMisfit("chain rule", left.shape(), right.shape());
  auto product = asMatrix(product_.becomeMatrix({left.shape().size(1), right.shape().size(2)}));
  const auto* sparse_left = std::get_if<SparseRows>(&left.form_);
  const auto* sparse_right = std::get_if<SparseRows>(&right.form_);
  if (!sparse_left) {
    const Tensor* dense_right = std::get_if<Tensor>(&right.form_);
    if (sparse_right) {
      dense_right_.setShape(right.shape());
      // With a dense left factor, a sparse right one is first spread out, so that a single dense
      // product serves both.
      asMatrix(dense_right_) = Jacobian::view(*sparse_right);
      dense_right = &dense_right_;
    }
    const Tensor& dense_left = std::get<Tensor>(left.form_);
    // An inner size of 0 still leaves entries to fill: 2 x 0 times 0 x 3 is a 2 x 3 matrix of
    // zeros.
    if (dense_left.count() == 0 || dense_right->count() == 0) {
      product.setZero();
    } else {
      product.noalias() = asMatrix(dense_left) * asMatrix(*dense_right);
    }
  } else if (sparse_right) {
    // The reused matrix still holds earlier numbers, and the sum below would add to them.
    product.setZero();
    product += Jacobian::view(*sparse_left) * Jacobian::view(*sparse_right);
  } else {
    product.setZero();
    product.noalias() += Jacobian::view(*sparse_left) * asMatrix(std::get<Tensor>(right.form_));
  }
  return product_;
}

// Returned by value, since `of` may refer to the local `product`, which ends with this call.
Jacobian operator*(const Jacobian& left, const Jacobian& right) {
  JacobianProduct product;
  return product.of(left, right);
}

}  // namespace kelsa::fitting
