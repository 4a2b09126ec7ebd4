#include <string>

#include <Eigen/LU>
#include <benchmark/benchmark.h>

#include "fitting/nodes/arithmetic.h"
#include "tests/support/body.h"
#include "tests/support/node_residual.h"

namespace kelsa::fitting {
namespace {

using test::kBodyJoints;
using test::nodeResidual;

/// A body seen in an image: 48 image residuals and the 72 variables themselves, solved from the rest pose.
struct BodyFit {
  BodyFit() {
    std::mt19937 random(1);
    const Node pose = leaf(test::randomTensor(random, {kBodyJoints, 3}, 0.4));
    const Node key_points = test::bodyKeyPoints(pose);
    // Pixels weigh a tenth of radians, so that the solve converges well within its iteration limit.
    funcs = {nodeResidual(key_points - leaf(key_points->R()), pose, 0.1), nodeResidual(pose, pose)};
  }

  void solve() {
    Tensor x({kBodyJoints, 3});
    benchmark::DoNotOptimize(dogleg(log, funcs, x, {.e_3 = 1e-6}));
  }

  std::vector<ResidualFunction> funcs;
  int iterations = 0;
  Log log{[this](LogLevel, std::string_view line) {
    iterations = std::stoi(std::string(line.substr(line.find_first_of("0123456789"))));
  }};
};

/// Whole solves, reported per iteration.
void poseIteration(benchmark::State& state) {
  BodyFit fit;
  fit.solve();
  while (state.KeepRunningBatch(fit.iterations)) fit.solve();
  state.counters["iterations_per_solve"] = fit.iterations;
}
BENCHMARK(poseIteration)->Name("fitting/pose_iteration")->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The same fit to convergence, reported per solve.
void bodyFit(benchmark::State& state) {
  BodyFit fit;
  for ([[maybe_unused]] auto _ : state) fit.solve();
  state.counters["iterations_per_solve"] = fit.iterations;
}
BENCHMARK(bodyFit)->Name("fitting/body_fit")->UseRealTime()->Unit(benchmark::kMicrosecond);

/// The dense algebra that one iteration of that size stands on.
void normalEquations(benchmark::State& state) {
  const Eigen::MatrixXd jacobian = Eigen::MatrixXd::Random(120, 72);
  const Eigen::VectorXd residuals = Eigen::VectorXd::Random(120);
  for ([[maybe_unused]] auto _ : state) {
    const Eigen::MatrixXd a = jacobian.transpose() * jacobian;
    const Eigen::VectorXd g = jacobian.transpose() * residuals;
    Eigen::VectorXd step = a.partialPivLu().solve(g);
    benchmark::DoNotOptimize(step);
  }
}
BENCHMARK(normalEquations)->Name("floor/normal_equations")->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kelsa::fitting
