/*
 * Evaluates sums, differences, matrix products and element-wise powers as nodes of an expression,
 * and writes the Jacobians of products and powers as sparse rows. Values and Jacobians go into
 * storage handed in by the caller or kept by the node, so repeated evaluation can reuse it. The
 * operators only build nodes; operands whose shapes do not fit are noticed when a value is first
 * computed.
 */
#include "fitting/nodes/arithmetic.h"

#include <cmath>
#include <functional>

#include <fmt/core.h>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

namespace {

/// `a.map(b, function)` in the storage of `result`.
template <class Function>
void combine(const Tensor& a, const Tensor& b, Tensor& result, Function function) {
  if (a.count() != b.count()) throwMisfit("element-wise operation", a.shape(), b.shape());
  result.setShape(a.shape());
  for (int i = 0; i < a.count(); ++i) result.values()[i] = function(a.values()[i], b.values()[i]);
}

}  // namespace

void Add::Caculate(const Values& values, Tensor& result) {
  combine(values.at(0), values.at(1), result, std::plus());
}

void Substract::Caculate(const Values& values, Tensor& result) {
  combine(values.at(0), values.at(1), result, std::minus());
}

void Multiply::Caculate(const Values& values, Tensor& result) {
  matmul(values.at(0), values.at(1), result);
}

Jacobian Multiply::productRule(int which, const Tensor& left, const Tensor& right) {
  Jacobian jacobian = 1.0;
  productRule(which, left, right, jacobian);
  return jacobian;
}

// The result is `into` itself, so a node that passes its kept storage loses the Jacobian for one
// factor when it asks for the other.
const Jacobian& Multiply::productRule(int which, const Tensor& left, const Tensor& right, Jacobian& into) {
  if (which != 1 && which != 2) throw Error(fmt::format("a product has no factor {}", which));
  // A vector is one row on the left and one column on the right.
  const int m = left.rank() == 1 ? 1 : left.rows();
  const int n = right.rows();
  const int p = right.rank() == 1 ? 1 : right.columns();
  if (left.rank() > 2 || right.rank() > 2 || left.shape().size(left.rank()) != n) {
    throwMisfit("matrix product", left.shape(), right.shape());
  }
  // The entries of kron(I_m, rightᵀ) or of kron(left, I_p).
  SparseRows& rows = into.becomeRows(which == 1 ? left.count() : right.count());
  // One row per entry (i, k) of the product, in row-major order. For a 2 x 3 left and a 3 x 2
  // right factor, entry (1, 0) is row 2: for the left factor it has columns 3, 4, 5 with right's
  // elements 0, 2, 4; for the right factor, columns 0, 2, 4 with left's elements 3, 4, 5.
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < p; ++k) {
      for (int j = 0; j < n; ++j) {
        const int in_left = i * n + j;
        const int in_right = j * p + k;
        rows.add(which == 1 ? in_left : in_right,
                 which == 1 ? right.values()[in_right] : left.values()[in_left]);
      }
      rows.endRow();
    }
  }
  return into;
}

Power::Power(Node base, double pow) : Operator({std::move(base)}), pow_(pow) {
  if (pow == 1.0) throw Error("useless pow");
}

void Power::Caculate(const Values& values, Tensor& result) {
  result.assignMap(values.at(0), [&](double x) { return std::pow(x, pow_); });
}

// Each result depends on its own element alone, so every row has one entry, on the diagonal.
const Jacobian& Power::differentiate(int index) {
  const Tensor& base = operand(index);
  SparseRows& rows = kept().becomeRows(base.count());
  for (int column = 0; const double x : base.values()) {
    if (pow_ == 2.0) {
      rows.add(column++, 2.0 * x);
    } else {
      // Exponent 0 is handled apart because at x = 0 the formula would give 0 times infinity,
      // which is NaN.
      rows.add(column++, pow_ == 0.0 ? 0.0 : pow_ * std::pow(x, pow_ - 1.0));
    }
    rows.endRow();
  }
  return kept();
}

Node operator+(const Node& a, const Node& b) {
  return node<Add>(a, b);
}

Node operator-(const Node& a, const Node& b) {
  return node<Substract>(a, b);
}

Node operator*(const Node& a, const Node& b) {
  return node<Multiply>(a, b);
}

Node operator^(const Node& base, double pow) {
  return node<Power>(base, pow);
}

}  // namespace kelsa::fitting
