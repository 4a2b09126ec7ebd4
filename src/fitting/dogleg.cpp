#include "fitting/dogleg.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

using Blocks = std::vector<Tensor>;

double sumOfSquares(const Blocks& residuals) {
  double sum = 0.0;
  for (const Tensor& block : residuals) sum += dot(block, block);
  return sum;
}

/// The linear model of the residuals around a point. Its numbers are reused from point to point, so that
/// once warm a solve allocates only what the residual functions do.
struct Model {
  explicit Model(int variables) : A({variables, variables}), g({variables}), As({variables}) {}

  /// From the Jacobians at the point of the residuals, each used as soon as it is given, which may be lent.
  /// A number stands for a multiple of the identity, and costs no more than that.
  void build(const std::vector<ResidualFunction>& funcs, const Tensor& point) {
    cost = sumOfSquares(residuals);
    asVector(A).setZero();
    asVector(g).setZero();
    for (std::size_t i = 0; i < residuals.size(); ++i) {
      funcs[i].dx(point).get().addNormalEquations(residuals[i], A, g, "dogleg: Jacobian block");
    }
    mirrorLowerTriangle(A);
    asVector(g) *= -1.0;
  }

  [[nodiscard]] bool isFinite() const { return std::isfinite(cost) && A.isFinite() && g.isFinite(); }

  /// sᵀ·A·s
  double curvature(const Tensor& step) {
    asVector(As).noalias() = asMatrix(A) * asVector(step);
    return dot(step, As);
  }

  [[nodiscard]] double predictedReduction(const Tensor& step) { return 2.0 * dot(g, step) - curvature(step); }

  Blocks residuals;
  double cost = 0.0;  ///< |r|²
  Tensor A;           ///< JᵀJ
  Tensor g;           ///< -Jᵀr

 private:
  Tensor As;
};

/// The two steps of one iteration and the path between them. Every step it gives has a finite length.
class Path {
 public:
  explicit Path(int variables)
      : d_sd_({variables}), d_gn_({variables}), leg_({variables}), step_({variables}) {}

  void startAt(Model& model) {
    model_ = &model;
    const double along = dot(model.g, model.g);
    asVector(d_sd_) = along / model.curvature(model.g) * asVector(model.g);
    if (!isFinite(d_sd_)) asVector(d_sd_).setZero();
    has_gn_ = false;
  }

  const Tensor& gaussNewton() {
    if (!has_gn_) {
      // A = JᵀJ is positive definite unless J has lost rank, where LU may still find a step.
      if (!cholesky_.solve(model_->A, model_->g, d_gn_) && !lu_.solve(model_->A, model_->g, d_gn_)) {
        d_gn_ = solveLeastSquares(model_->A, model_->g);
      }
      if (!isFinite(d_gn_)) d_gn_ = d_sd_;
      has_gn_ = true;
    }
    return d_gn_;
  }

  const Tensor& stepWithin(double radius) {
    const double sd_length = norm(d_sd_);
    if (sd_length > 0.0 && sd_length >= radius) {
      asVector(step_) = radius / sd_length * asVector(d_sd_);
      return step_;
    }
    const Tensor& d_gn = gaussNewton();
    if (norm(d_gn) <= radius) return d_gn;
    asVector(leg_) = asVector(d_gn) - asVector(d_sd_);
    const double s = dot(d_sd_, d_sd_);
    const double across = dot(d_gn, d_sd_);
    const double p = dot(leg_, leg_) * radius * radius + across * across - dot(d_gn, d_gn) * s;
    const double beta = (radius * radius - s) / (dot(leg_, d_sd_) + std::sqrt(p));
    asVector(step_) = asVector(d_sd_) + beta * asVector(leg_);
    return isFinite(step_) ? step_ : d_sd_;
  }

 private:
  static bool isFinite(const Tensor& step) { return std::isfinite(norm(step)); }

  Model* model_ = nullptr;
  Tensor d_sd_;
  Tensor d_gn_;
  bool has_gn_ = false;
  Tensor leg_;
  Tensor step_;
  CholeskySolver cholesky_;
  LuSolver lu_;
};

class Solver {
 public:
  Solver(const std::vector<ResidualFunction>& funcs, Tensor start, const DoglegConfig& config)
      : funcs_(funcs),
        config_(config),
        p_(std::move(start)),
        trial_point_(p_),
        model_(p_.count()),
        trial_(p_.count()),
        path_(p_.count()) {
    startModel();
  }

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
  void startModel() {
    residualsAt(p_, model_.residuals);
    model_.build(funcs_, p_);
    if (!std::isfinite(model_.cost)) throw Error("dogleg: the residuals at the start are not finite");
    if (!model_.isFinite()) throw Error("dogleg: the Jacobian at the start is not finite");
  }

  /// Tries ever shorter steps until one is accepted. Each rejection quarters a finite radius, so this ends.
  void iterate() {
    ++iterations_;
    path_.startAt(model_);
    bool accepted = false;
    do {
      const Tensor& step = radius_ ? path_.stepWithin(*radius_) : path_.gaussNewton();
      const double length = norm(step);
      if (!radius_) radius_ = length;
      if (length <= smallestStep()) {
        stop(fmt::format("stopping because of small step size (norm_dl < {:.2f})", smallestStep()));
        return;
      }
      const double rho = tryStep(step);
      accepted = rho > 0.0 && accept();
      updateRadius(accepted ? rho : 0.0, length);
    } while (!stop_message_ && !accepted && !isOutOfEvaluations());
  }

  /// Puts the residuals at the step's end into `trial_`, and gives the ratio of actual to predicted
  /// reduction, positive for an improvement.
  double tryStep(const Tensor& step) {
    asVector(trial_point_) = asVector(p_) + asVector(step);
    residualsAt(trial_point_, trial_.residuals);
    // Residuals that are not finite give a reduction that is not positive.
    const double reduction = model_.cost - sumOfSquares(trial_.residuals);
    relative_improvement_ = reduction / model_.cost;
    return reduction > 0.0 ? reduction / model_.predictedReduction(step) : reduction;
  }

  /// Moves to the trial's point, unless there would be no way on from there.
  bool accept() {
    if (config_.e_3 > 0.0 && relative_improvement_ < config_.e_3) {
      stop(fmt::format("stopping because improvement < {:f}", config_.e_3));
    } else {
      trial_.build(funcs_, trial_point_);
      if (!trial_.isFinite()) return false;
      std::swap(model_, trial_);
      ++fevals_;
      if (norm(model_.g, 10.0) < config_.e_1)
        stop(fmt::format("stopping because norm(g, 10) < {:.2e}", config_.e_1));
    }
    asVector(p_) = asVector(trial_point_);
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

  void residualsAt(const Tensor& point, Blocks& blocks) const {
    blocks.resize(funcs_.size());
    for (std::size_t i = 0; i < funcs_.size(); ++i) funcs_[i].fx(point).moveTo(blocks[i]);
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
  Tensor trial_point_;
  Model model_;  ///< At p_.
  Model trial_;  ///< At trial_point_.
  double relative_improvement_ = 0.0;
  Path path_;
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
