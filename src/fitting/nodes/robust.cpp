/*
 * Applies a signed robust function and a signed square root to each element, and gives their
 * slopes. Each output depends on one input, so the Jacobians are diagonal. The nodes write them as
 * sparse rows through keepDiagonal, while the PD_X functions pass the same slopes through layOut.
 */
#include "fitting/nodes/robust.h"

#include <cmath>

namespace kelsa::fitting {
namespace {

Tensor layOut(const Tensor& slopes, bool as_matrix) {
  return as_matrix ? Tensor::diagonal(slopes) : slopes.flattened();
}

double signedRoot(double value) {
  return std::copysign(std::sqrt(std::abs(value)), value);
}

// The true slope grows without bound towards 0, so 0 is returned there to keep an infinity out of
// the Jacobian. Both 4 and -4 give 0.25.
double rootSlope(double value) {
  return value == 0.0 ? 0.0 : 0.5 / std::sqrt(std::abs(value));
}

/// `Jacobian::diagonal(x.map(slope))` in the storage of `kept`.
template <class Slope>
const Jacobian& keepDiagonal(const Tensor& x, Slope slope, Jacobian& kept) {
  SparseRows& rows = kept.becomeRows(x.count());
  for (int column = 0; const double value : x.values()) {
    rows.add(column++, slope(value));
    rows.endRow();
  }
  return kept;
}

}  // namespace

// With σ² = 4, x = 2 gives 4 / (4 / 4 + 1) = 2 and x = -2 gives -2.
double Robustifer::robust(double x) const {
  // Divided through by x², so that a residual whose square overflows still gives σ².
  return x == 0.0 ? 0.0 : std::copysign(sigmasquare_ / (sigmasquare_ / (x * x) + 1.0), x);
}

double Robustifer::slope(double x) const {
  if (x == 0.0) return 0.0;
  const double share = sigmasquare_ / (sigmasquare_ + x * x);
  // The absolute value is right because the function is odd and rises on both sides of 0. With σ²
  // = 4 and x = 2 the share is 0.5 and the slope 1. When x² overflows, the share is 0 and so is
  // the slope of a finite x.
  return 2.0 * share * share * std::abs(x);
}

void Robustifer::Caculate(const Values& values, Tensor& result) {
  result.assignMap(values.at(0), [&](double x) { return robust(x); });
}

const Jacobian& Robustifer::differentiate(int index) {
  return keepDiagonal(
      operand(index), [&](double x) { return slope(x); }, kept());
}

Tensor Robustifer::Robustify(const Tensor& x) const {
  return x.map([&](double value) { return robust(value); });
}

Tensor Robustifer::PD_X_Robustify(const Tensor& x, bool as_matrix) const {
  return layOut(x.map([&](double value) { return slope(value); }), as_matrix);
}

Tensor Robustifer::SignedSqrt(const Tensor& v) {
  return fitting::SignedSqrt::signedSqrt(v);
}

Tensor Robustifer::PD_X_SignedSqrt(const Tensor& v, bool as_matrix) {
  return fitting::SignedSqrt::PD_X_SignedSqrt(v, as_matrix);
}

Tensor Robustifer::PD_X_SignedSqrt_Robustify(const Tensor& x, bool as_matrix) const {
  // Chain rule: the root's slope is taken at the robust value, not at x. The factors are
  // multiplied as vectors and laid out once at the end.
  return layOut(PD_X_SignedSqrt(Robustify(x)) * PD_X_Robustify(x), as_matrix);
}

void SignedSqrt::Caculate(const Values& values, Tensor& result) {
  result.assignMap(values.at(0), signedRoot);
}

const Jacobian& SignedSqrt::differentiate(int index) {
  return keepDiagonal(operand(index), rootSlope, kept());
}

Tensor SignedSqrt::signedSqrt(const Tensor& v) {
  return v.map(signedRoot);
}

Tensor SignedSqrt::PD_X_SignedSqrt(const Tensor& v, bool as_matrix) {
  return layOut(v.map(rootSlope), as_matrix);
}

}  // namespace kelsa::fitting
