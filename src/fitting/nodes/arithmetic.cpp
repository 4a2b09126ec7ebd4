#include "fitting/nodes/arithmetic.h"

#include <cmath>

#include <fmt/core.h>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {

Tensor Add::Caculate(const Values& values) {
  return values.at(0).get() + values.at(1).get();
}

Tensor Substract::Caculate(const Values& values) {
  return values.at(0).get() - values.at(1).get();
}

Tensor Multiply::Caculate(const Values& values) {
  return matmul(values.at(0), values.at(1));
}

Jacobian Multiply::productRule(int which, const Tensor& left, const Tensor& right) {
  if (which != 1 && which != 2) throw Error(fmt::format("a product has no factor {}", which));
  // A vector is one row on the left and one column on the right.
  const int m = left.rank() == 1 ? 1 : left.rows();
  const int n = right.rows();
  const int p = right.rank() == 1 ? 1 : right.columns();
  if (left.rank() > 2 || right.rank() > 2 || left.shape().size(left.rank()) != n) {
    throwMisfit("matrix product", left.shape(), right.shape());
  }
  // The entries of kron(I_m, rightᵀ) or of kron(left, I_p).
  SparseRows rows(which == 1 ? left.count() : right.count(), m * n * p);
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
  return rows;
}

Power::Power(Node base, double pow) : Operator({std::move(base)}), pow_(pow) {
  if (pow == 1.0) throw Error("useless pow");
}

Tensor Power::Caculate(const Values& values) {
  return values.at(0).get().map([&](double x) { return std::pow(x, pow_); });
}

Jacobian Power::differentiate(int index) {
  return Jacobian::diagonal(operand(index).map([&](double x) {
    if (pow_ == 2.0) return 2.0 * x;
    return pow_ == 0.0 ? 0.0 : pow_ * std::pow(x, pow_ - 1.0);
  }));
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
