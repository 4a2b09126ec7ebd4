#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "fitting/prior_file.h"
#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// A prior over poses of d numbers, each pose a 1 x d matrix. Component i has the mean μ, the constant c (its
/// weighted density at μ, with all covariances' determinants scaled by the smallest) and the factor L of its
/// inverse covariance L·Lᵀ. The cost of x under it is |(x - μ)·L|²/2 - ln c.
class GaussianMixtureModel {
 public:
  struct Best {
    int component;  ///< From 1.
    double cost;
    Tensor residual;  ///< 1 x (d + 1), with the cost as its squared length.
  };

  /// Reads a prior file. Throws, naming the file and the entry, and the model is then empty: every other
  /// operation throws.
  void Load(std::string_view path, const PathAssembly& assembly = {});

  /// Σ c·μ. The constants do not add up to 1.
  [[nodiscard]] Tensor MeanPose() const;

  /// The sum of the costs under all components.
  [[nodiscard]] double APriori(const Tensor& x) const;

  /// The cheapest component, the first of equals. Valid until the next call with another pose.
  const Best& MinAPriori(const Tensor& x);

  /// The (d + 1) x d Jacobian of that residual, with the component held fixed. Valid until the next `Load`.
  const Tensor& dx(const Tensor& x);

 private:
  struct Component {
    Tensor mean;
    Tensor jacobian;  ///< √½·Lᵀ above a row of zeros.
    double log_constant;

    /// Writes the residual of x into `row`, by way of `difference`.
    void residual(const Tensor& x, Tensor& row, Tensor& difference) const;
  };

  [[nodiscard]] const std::vector<Component>& components() const;

  std::vector<Component> components_;
  // What the last pose gave, and storage for finding it, kept so that a solve allocates nothing once warm.
  bool is_cached_ = false;
  Tensor cached_pose_;
  Best cached_best_{};
  Tensor candidate_;
  Tensor difference_;
};

}  // namespace kelsa::fitting
