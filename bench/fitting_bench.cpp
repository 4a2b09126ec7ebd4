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

/// Whole solves from the rest pose, reported per iteration: 48 image residuals and the 72 variables
/// themselves.
void poseIteration(benchmark::State& state) {
  std::mt19937 random(1);
  const Node pose = leaf(test::randomTensor(random, {kBodyJoints, 3}, 0.4));
  const Node key_points = test::bodyKeyPoints(pose);
  // Pixels weigh a tenth of radians, so that the solve converges well within its iteration limit.
  const std::vector funcs = {nodeResidual(key_points - leaf(key_points->R()), pose, 0.1),
                             nodeResidual(pose, pose)};

  int iterations = 0;
  Log log([&](LogLevel, std::string_view line) {
    iterations = std::stoi(std::string(line.substr(line.find_first_of("0123456789"))));
  });
  const auto solve = [&] {
    Tensor x({kBodyJoints, 3});
    benchmark::DoNotOptimize(dogleg(log, funcs, x, {.e_3 = 1e-6}));
  };
  solve();
  while (state.KeepRunningBatch(iterations)) solve();
  state.counters["iterations_per_solve"] = iterations;
}
BENCHMARK(poseIteration)->Name("fitting/pose_iteration")->UseRealTime()->Unit(benchmark::kMicrosecond);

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
