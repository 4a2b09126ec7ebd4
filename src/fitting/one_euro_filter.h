#pragma once

#include <optional>

#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// A low-pass filter whose cutoff rises with the speed of the signal: jitter is smoothed at rest, and fast
/// movements lag little. Frequencies are in cycles per unit of the caller's time.
class oneeurofilter {
 public:
  /// `min_cutoff` is the cutoff at rest, `beta` its rise per unit of speed, and `d_cutoff` smooths the speed.
  oneeurofilter(double t0, double x0, double dx0 = 0.0, double min_cutoff = 1.0, double beta = 0.0,
                double d_cutoff = 1.0)
      : min_cutoff_(min_cutoff), beta_(beta), d_cutoff_(d_cutoff), x_prev_(x0), dx_prev_(dx0), t_prev_(t0) {}

  /// The filtered value at time `t`. Unless time has moved on, it is the last value and nothing changes.
  double filter(double t, double x);

  static double smoothing_factor(double te, double cutoff);
  /// a·x + (1 - a)·previous
  static double exponential_smoothing(double a, double x, double previous);

 private:
  double min_cutoff_;
  double beta_;
  double d_cutoff_;
  double x_prev_;
  double dx_prev_;
  double t_prev_;
};

/// A `oneeurofilter` for every element of a tensor, each with a cutoff of its own.
class oneeurofilter_tensor {
 public:
  oneeurofilter_tensor(double t0, Tensor x0, std::optional<Tensor> dx0 = std::nullopt,
                       double min_cutoff = 1.0, double beta = 0.0, double d_cutoff = 1.0);

  /// A new tensor of `x`'s shape; `x` has as many elements as the starting value. Unless time has moved on,
  /// it holds the last value and nothing changes.
  Tensor filter(double t, const Tensor& x);

  static double smoothing_factor(double te, double cutoff) {
    return oneeurofilter::smoothing_factor(te, cutoff);
  }
  static Tensor exponential_smoothing(double a, const Tensor& x, const Tensor& previous);
  static Tensor smoothing_factor_tensor(double te, const Tensor& cutoff);
  static Tensor exponential_smoothing_tensor(const Tensor& a, const Tensor& x, const Tensor& previous);

 private:
  double min_cutoff_;
  double beta_;
  double d_cutoff_;
  Tensor x_prev_;
  Tensor dx_prev_;
  double t_prev_;
};

}  // namespace kelsa::fitting
