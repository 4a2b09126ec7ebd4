#include "fitting/nodes/robust.h"

#include <cmath>

namespace kelsa::fitting {
namespace {

Tensor layOut(const Tensor& slopes, bool as_matrix) {
  return as_matrix ? Tensor::diagonal(slopes) : slopes.flattened();
}

}  // namespace

Tensor Robustifer::Robustify(const Tensor& x) const {
  return x.map([&](double value) {
    // Divided through by x², so that a residual whose square overflows still gives σ².
    return value == 0.0 ? 0.0 : std::copysign(sigmasquare_ / (sigmasquare_ / (value * value) + 1.0), value);
  });
}

Tensor Robustifer::PD_X_Robustify(const Tensor& x, bool as_matrix) const {
  const auto slope = [&](double value) {
    if (value == 0.0) return 0.0;
    const double share = sigmasquare_ / (sigmasquare_ + value * value);
    return 2.0 * share * share * std::abs(value);
  };
  return layOut(x.map(slope), as_matrix);
}

Tensor Robustifer::SignedSqrt(const Tensor& v) {
  return fitting::SignedSqrt::signedSqrt(v);
}

Tensor Robustifer::PD_X_SignedSqrt(const Tensor& v, bool as_matrix) {
  return fitting::SignedSqrt::PD_X_SignedSqrt(v, as_matrix);
}

Tensor Robustifer::PD_X_SignedSqrt_Robustify(const Tensor& x, bool as_matrix) const {
  return layOut(PD_X_SignedSqrt(Robustify(x)) * PD_X_Robustify(x), as_matrix);
}

Tensor SignedSqrt::signedSqrt(const Tensor& v) {
  return v.map([](double value) { return std::copysign(std::sqrt(std::abs(value)), value); });
}

Tensor SignedSqrt::PD_X_SignedSqrt(const Tensor& v, bool as_matrix) {
  return layOut(v.map([](double value) { return value == 0.0 ? 0.0 : 0.5 / std::sqrt(std::abs(value)); }),
                as_matrix);
}

}  // namespace kelsa::fitting
