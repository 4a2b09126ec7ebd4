#include "fitting/dogleg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

using Blocks = std::vector<Tensor>;

double sumOfSquares(const Blocks& residuals) {
  double sum = 0.0;
  for (const Tensor& block : residuals) sum += dot(block, block);
  return sum;
}

/// The linear model of the residuals around a point.
struct Model {
  Model(const Blocks& jacobians, const Blocks& residuals, int variables) : cost(sumOfSquares(residuals)) {
    for (std::size_t i = 0; i < residuals.size(); ++i) {
      jacobians[i].shape().require({residuals[i].count(), variables}, "dogleg: Jacobian block");
    }
    J = residuals.empty() ? Tensor({0, variables}) : concatenate(jacobians);
    A = gram(J);
    g = -1.0 * transposeTimes(J, residuals.empty() ? Tensor() : concatenate(residuals));
  }

  [[nodiscard]] bool isFinite() const { return std::isfinite(cost) && A.isFinite() && g.isFinite(); }

  [[nodiscard]] double predictedReduction(const Tensor& step) const {
    return 2.0 * dot(g, step) - dot(step, matmul(A, step));
  }

  double cost;  ///< |r|²
  Tensor J;
  Tensor A;  ///< JᵀJ
  Tensor g;  ///< -Jᵀr
};

/// The two steps of one iteration and the path between them. Every step it gives has a finite length.
class Path {
 public:
  explicit Path(const Model& model) : model_(model) {
    const Tensor slope = matmul(model.J, model.g);
    d_sd_ = finiteOr(dot(model.g, model.g) / dot(slope, slope) * model.g, Tensor(model.g.shape()));
  }

  const Tensor& gaussNewton() {
    if (!d_gn_) {
      auto step = solveLu(model_.A, model_.g);
      d_gn_ = finiteOr(step ? std::move(*step) : solveLeastSquares(model_.A, model_.g), d_sd_);
    }
    return *d_gn_;
  }

  Tensor stepWithin(double radius) {
    const double sd_length = norm(d_sd_);
    if (sd_length > 0.0 && sd_length >= radius) return radius / sd_length * d_sd_;
    const Tensor& d_gn = gaussNewton();
    if (norm(d_gn) <= radius) return d_gn;
    const Tensor leg = d_gn - d_sd_;
    const double s = dot(d_sd_, d_sd_);
    const double across = dot(d_gn, d_sd_);
    const double p = dot(leg, leg) * radius * radius + across * across - dot(d_gn, d_gn) * s;
    const double beta = (radius * radius - s) / (dot(leg, d_sd_) + std::sqrt(p));
    return finiteOr(d_sd_ + beta * leg, d_sd_);
  }

 private:
  static Tensor finiteOr(Tensor step, const Tensor& fallback) {
    if (std::isfinite(norm(step))) return step;
    return fallback;
  }

  const Model& model_;
  Tensor d_sd_;
  std::optional<Tensor> d_gn_;
};

/// What a proposed step leads to.
struct Trial {
  Tensor point;
  Blocks residuals;
  double rho;  ///< Positive for an improvement.
  double relative_improvement;
};

class Solver {
 public:
  Solver(const std::vector<ResidualFunction>& funcs, Tensor start, const DoglegConfig& config)
      : funcs_(funcs), config_(config), p_(std::move(start)), model_(startModel()) {}

  void run() {
    while (!stop_message_) {
      iterate();
      if (iterations_ >= config_.maxiter) {
        stop(fmt::format("stopping because max number of user-specified iterations ({}) has been met",
                         config_.maxiter));
      } else if (isOutOfEvaluations()) {
        stop(fmt::format("stopping because max number of user-specified func evals ({:.0f}) has been met",
                         std::trunc(config_.max_fevals)));
      }
    }
  }

  [[nodiscard]] const Tensor& point() const { return p_; }

  [[nodiscard]] std::string report() const {
    return fmt::format("total iterate {}, message: {}", iterations_, *stop_message_);
  }

 private:
  [[nodiscard]] Model startModel() const {
    const Blocks jacobians = jacobiansAt(p_);
    Model model(jacobians, residualsAt(p_), p_.count());
    if (!std::isfinite(model.cost)) throw Error("dogleg: the residuals at the start are not finite");
    if (!model.isFinite()) throw Error("dogleg: the Jacobian at the start is not finite");
    return model;
  }

  /// Tries ever shorter steps until one is accepted. Each rejection quarters a finite radius, so this ends.
  void iterate() {
    ++iterations_;
    Path path(model_);
    bool accepted = false;
    do {
      const Tensor step = radius_ ? path.stepWithin(*radius_) : path.gaussNewton();
      const double length = norm(step);
      if (!radius_) radius_ = length;
      if (length <= smallestStep()) {
        stop(fmt::format("stopping because of small step size (norm_dl < {:.2f})", smallestStep()));
        return;
      }
      const Trial trial = tryStep(step);
      accepted = trial.rho > 0.0 && accept(trial);
      updateRadius(accepted ? trial.rho : 0.0, length);
    } while (!stop_message_ && !accepted && !isOutOfEvaluations());
  }

  [[nodiscard]] Trial tryStep(const Tensor& step) const {
    Tensor point = p_ + step;
    Blocks residuals = residualsAt(point);
    // Residuals that are not finite give a reduction that is not positive.
    const double reduction = model_.cost - sumOfSquares(residuals);
    const double rho = reduction > 0.0 ? reduction / model_.predictedReduction(step) : reduction;
    return {std::move(point), std::move(residuals), rho, reduction / model_.cost};
  }

  /// Moves to the trial's point, unless there would be no way on from there.
  bool accept(const Trial& trial) {
    if (config_.e_3 > 0.0 && trial.relative_improvement < config_.e_3) {
      stop(fmt::format("stopping because improvement < {:f}", config_.e_3));
    } else {
      Model next(jacobiansAt(trial.point), trial.residuals, p_.count());
      if (!next.isFinite()) return false;
      model_ = std::move(next);
      ++fevals_;
      if (norm(model_.g, 10.0) < config_.e_1)
        stop(fmt::format("stopping because norm(g, 10) < {:.2e}", config_.e_1));
    }
    p_ = trial.point;
    return true;
  }

  void updateRadius(double rho, double step_length) {
    if (rho > config_.ub) {
      radius_ = std::max(*radius_, 2.5 * step_length);
    } else if (rho < config_.lb) {
      *radius_ *= 0.25;
    }
    if (*radius_ <= smallestStep()) stop("stopping because trust region is too small");
  }

  [[nodiscard]] Blocks residualsAt(const Tensor& point) const {
    Blocks blocks;
    for (const ResidualFunction& function : funcs_) blocks.push_back(function.fx(point).flattened());
    return blocks;
  }

  [[nodiscard]] Blocks jacobiansAt(const Tensor& point) const {
    Blocks blocks;
    for (const ResidualFunction& function : funcs_) blocks.push_back(function.dx(point));
    return blocks;
  }

  /// Never below 0, whatever `e_2` is, so that a shrinking radius reaches it.
  [[nodiscard]] double smallestStep() const { return std::max(0.0, config_.e_2 * norm(p_)); }

  [[nodiscard]] bool isOutOfEvaluations() const { return fevals_ >= config_.max_fevals; }

  void stop(std::string reason) {
    if (!stop_message_) stop_message_ = std::move(reason);
  }

  const std::vector<ResidualFunction>& funcs_;
  const DoglegConfig config_;
  Tensor p_;
  Model model_;
  std::optional<double> radius_;
  int iterations_ = 0;
  double fevals_ = 1;
  std::optional<std::string> stop_message_;
};

}  // namespace

Tensor dogleg(Log& log, const std::vector<ResidualFunction>& funcs, Tensor& x, DoglegConfig& config) {
  config.ub = DoglegConfig().ub;
  config.lb = DoglegConfig().lb;
  Solver solver(funcs, x, config);
  solver.run();
  log.LOG(solver.report());
  x = solver.point();
  return x;
}

Tensor dogleg(Log& log, const std::vector<ResidualFunction>& funcs, Tensor& x, DoglegConfig&& config) {
  return dogleg(log, funcs, x, config);
}

}  // namespace kelsa::fitting
