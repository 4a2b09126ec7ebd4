/*
 * Each sample is smoothed twice: first the slope since the last output, then the value itself,
 * with a cutoff that the size of the smoothed slope sets. The scalar and the tensor class take the
 * same steps, the latter element by element. Last output, smoothed slope and time are carried from
 * call to call, so samples must arrive in order of time.
 */
#include "fitting/one_euro_filter.h"

#include <cmath>
#include <numbers>

namespace kelsa::fitting {

double oneeurofilter::filter(double t, double x) {
  const double te = t - t_prev_;
  // Written as a negation so that a NaN step ends here too; a step of zero would otherwise divide
  // the difference by zero.
  if (!(te > 0.0)) return x_prev_;
  dx_prev_ = exponential_smoothing(smoothing_factor(te, d_cutoff_), (x - x_prev_) / te, dx_prev_);
  const double cutoff = min_cutoff_ + beta_ * std::abs(dx_prev_);
  x_prev_ = exponential_smoothing(smoothing_factor(te, cutoff), x, x_prev_);
  t_prev_ = t;
  return x_prev_;
}

double oneeurofilter::smoothing_factor(double te, double cutoff) {
  const double r = 2.0 * std::numbers::pi * cutoff * te;
  // For te = 0.1 and a cutoff of 1, r is about 0.628 and the factor about 0.386, so the output
  // covers 39% of the way to the sample.
  return r / (r + 1.0);
}

double oneeurofilter::exponential_smoothing(double a, double x, double previous) {
  // In this form a constant signal comes back exactly.
  return previous + a * (x - previous);
}

// `x_prev_` is declared before `dx_prev_`, so its shape can be read for the zero slope after `x0`
// has been moved from.
oneeurofilter_tensor::oneeurofilter_tensor(double t0, Tensor x0, std::optional<Tensor> dx0, double min_cutoff,
                                           double beta, double d_cutoff)
    : min_cutoff_(min_cutoff),
      beta_(beta),
      d_cutoff_(d_cutoff),
      x_prev_(std::move(x0)),
      dx_prev_(dx0 ? std::move(*dx0) : Tensor(x_prev_.shape())),
      t_prev_(t0) {}

Tensor oneeurofilter_tensor::filter(double t, const Tensor& x) {
  const double te = t - t_prev_;
  if (!(te > 0.0)) return x_prev_.reshaped(x.shape());
  dx_prev_ = exponential_smoothing(smoothing_factor(te, d_cutoff_), (x - x_prev_) / te, dx_prev_);
  const Tensor cutoff = dx_prev_.map([&](double speed) { return min_cutoff_ + beta_ * std::abs(speed); });
  x_prev_ = exponential_smoothing_tensor(smoothing_factor_tensor(te, cutoff), x, x_prev_);
  t_prev_ = t;
  return x_prev_;
}

Tensor oneeurofilter_tensor::exponential_smoothing(double a, const Tensor& x, const Tensor& previous) {
  return exponential_smoothing_tensor(Tensor(x.shape(), a), x, previous);
}

Tensor oneeurofilter_tensor::smoothing_factor_tensor(double te, const Tensor& cutoff) {
  return cutoff.map([=](double each) { return smoothing_factor(te, each); });
}

Tensor oneeurofilter_tensor::exponential_smoothing_tensor(const Tensor& a, const Tensor& x,
                                                          const Tensor& previous) {
  return (x - previous) * a + previous;
}

}  // namespace kelsa::fitting
