#pragma once

#include "fitting/nodes/expression.h"

// Both nodes work element by element on any shape. A `PD_X_` function gives the derivatives of all elements
// as a vector or, with `as_matrix`, on the diagonal of a matrix.

namespace kelsa::fitting {

/// The signed Geman-McClure function sign(x)·σ²x²/(σ² + x²), under which large residuals level off at σ².
/// Put a `SignedSqrt` over it to make that the cost, since the solver squares what it is given.
class Robustifer : public Operator {
 public:
  Robustifer(double sigma, Node residual) : Operator({std::move(residual)}), sigmasquare_(sigma * sigma) {}

  void Caculate(const Values& values, Tensor& result) override;

  [[nodiscard]] Tensor Robustify(const Tensor& x) const;
  [[nodiscard]] Tensor PD_X_Robustify(const Tensor& x, bool as_matrix = false) const;

  static Tensor SignedSqrt(const Tensor& v);
  static Tensor PD_X_SignedSqrt(const Tensor& v, bool as_matrix = false);

  [[nodiscard]] Tensor SignedSqrt_Robustify(const Tensor& x) const { return SignedSqrt(Robustify(x)); }
  [[nodiscard]] Tensor PD_X_SignedSqrt_Robustify(const Tensor& x, bool as_matrix = false) const;

 private:
  const Jacobian& differentiate(int index) override;
  [[nodiscard]] double robust(double x) const;
  [[nodiscard]] double slope(double x) const;

  double sigmasquare_;
};

/// sign(v)·√|v|, with the derivative 0 at 0.
class SignedSqrt : public Operator {
 public:
  explicit SignedSqrt(Node value) : Operator({std::move(value)}) {}

  void Caculate(const Values& values, Tensor& result) override;

  static Tensor signedSqrt(const Tensor& v);
  static Tensor PD_X_SignedSqrt(const Tensor& v, bool as_matrix = false);

 private:
  const Jacobian& differentiate(int index) override;
};

}  // namespace kelsa::fitting
