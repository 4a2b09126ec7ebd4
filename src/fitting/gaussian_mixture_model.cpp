/*
 * Turns the weighted Gaussians of a prior file into least-squares residuals whose squared length
 * is the cost of a pose. Loading does the expensive work once, inverting and factoring each
 * covariance, so that evaluating a pose only subtracts a mean, multiplies and appends a constant.
 * The search for the cheapest component remembers its last pose, and the Jacobian is looked up
 * through that search, so asking for both at one pose searches once. Loading must succeed before
 * any query.
 */
#include "fitting/gaussian_mixture_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/core.h>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

/// The lower Cholesky factor of the inverse, if there is one.
std::optional<Tensor> inverseFactor(const Tensor& covariance) {
  const auto inverted = solveLu(covariance, Tensor::identity(covariance.rows()));
  if (!inverted) return std::nullopt;
  // Rounding leaves the inverse slightly asymmetric.
  return cholesky(0.5 * (*inverted + inverted->transposed()));
}

}  // namespace

void GaussianMixtureModel::Load(std::string_view path, const PathAssembly& assembly) {
  *this = {};
  const std::vector<PriorEntry> entries = readPriorFile(path, assembly);
  const int d = entries.front().covariance.rows();

  // In logarithms, because the determinant of a tight covariance of 69 dimensions underflows.
  std::vector<double> log_dets;
  log_dets.reserve(entries.size());
  for (const PriorEntry& entry : entries) log_dets.push_back(logdet(entry.covariance));
  const double smallest = std::ranges::min(log_dets);

  std::vector<Component> loaded;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto factor = inverseFactor(entries[i].covariance);
    if (!factor) throw Error(fmt::format("{}: covars[{}] is not positive definite", path, i));
    // Measured against the smallest determinant, the tightest component gets no penalty and wider
    // ones get a lower constant.
    const double log_constant =
        std::log(entries[i].weight) - 0.5 * (d * std::log(2.0 * std::numbers::pi) + log_dets[i] - smallest);
    // The residual ends in the root of -log_constant, which is not real for a positive logarithm.
    // Weight 0.5, d = 2 and the smallest determinant give -0.69 - 1.84 = -2.53, which passes.
    if (log_constant > 0.0) {
      throw Error(fmt::format("{}: weights[{}] is too large: the component's constant exceeds 1", path, i));
    }
    // The zero row matches the residual's last number, which does not depend on the pose.
    loaded.push_back({entries[i].mean, concatenate({std::sqrt(0.5) * factor->transposed(), Tensor({1, d})}),
                      log_constant});
  }
  components_ = std::move(loaded);
}

Tensor GaussianMixtureModel::MeanPose() const {
  Tensor sum(components().front().mean.shape());
  for (const Component& each : components()) sum = sum + std::exp(each.log_constant) * each.mean;
  return sum;
}

double GaussianMixtureModel::APriori(const Tensor& x) const {
  double sum = 0.0;
  Tensor residual;
  Tensor difference;
  for (const Component& each : components()) {
    each.residual(x, residual, difference);
    sum += dot(residual, residual);
  }
  return sum;
}

const GaussianMixtureModel::Best& GaussianMixtureModel::MinAPriori(const Tensor& x) {
  if (is_cached_ && cached_pose_ == x) return cached_best_;
  // Cleared before the search, so that a throw on a misshapen pose cannot leave a half-written
  // result marked as valid.
  is_cached_ = false;
  Best& best = cached_best_;
  best.component = 0;
  for (int number = 1; const Component& each : components()) {
    each.residual(x, candidate_, difference_);
    const double cost = dot(candidate_, candidate_);
    if (best.component == 0 || cost < best.cost) {
      best.component = number;
      best.cost = cost;
      // Swapping keeps the winner without a copy and leaves the old storage for the next
      // candidate.
      std::swap(best.residual, candidate_);
    }
    ++number;
  }
  cached_pose_ = x;
  is_cached_ = true;
  return best;
}

const Tensor& GaussianMixtureModel::dx(const Tensor& x) {
  return components()[MinAPriori(x).component - 1].jacobian;
}

void GaussianMixtureModel::Component::residual(const Tensor& x, Tensor& row, Tensor& difference) const {
  x.shape().require({1, mean.count()}, "pose prior");
  difference.setShape({mean.count()});
  for (int i = 0; i < mean.count(); ++i) difference.values()[i] = x.values()[i] - mean.values()[i];
  matmul(jacobian, difference, row);
  // The zero row of the Jacobian made the last number 0; it is replaced here, and its square adds
  // -ln c to the cost.
  row.setShape({1, mean.count() + 1});
  row.values().back() = std::sqrt(-log_constant);
}

const std::vector<GaussianMixtureModel::Component>& GaussianMixtureModel::components() const {
  if (components_.empty()) throw Error("the pose prior is not loaded");
  return components_;
}

}  // namespace kelsa::fitting
