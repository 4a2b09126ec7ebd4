#include <cstdlib>
#include <new>
#include <numeric>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fitting/nodes/arithmetic.h"
#include "fitting/nodes/measurement.h"
#include "fitting/nodes/mix_gauss.h"
#include "fitting/nodes/robust.h"
#include "tests/fitting/prior_fixture.h"
#include "tests/support/body.h"
#include "tests/support/captured_log.h"
#include "tests/support/node_residual.h"

namespace {
// The replaced operator new has nowhere else to count.
thread_local std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size) {
  if (void* block = operator new(size, std::nothrow)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace kelsa::fitting {
namespace {

/// A solve of `iterations`, counting every allocation from the solver's start to its end.
std::size_t allocationsOfSolve(const std::vector<ResidualFunction>& funcs, int iterations) {
  test::CapturedLog log;
  Tensor x({test::kBodyJoints, 3});
  const std::size_t before = allocations;
  dogleg(log, funcs, x, {.maxiter = iterations});
  const std::size_t counted = allocations - before;
  EXPECT_THAT(log.lines,
              testing::ElementsAre(testing::HasSubstr("iterations (" + std::to_string(iterations))));
  return counted;
}

// The residual functions evaluate the body's nodes: the kinematic chain, the rotations, the projection, the
// robust loss and the mixture prior.
TEST(Allocation, AWarmBodyPoseIterationAllocatesNothing) {
  std::mt19937 random(1);
  const Node pose = leaf(test::randomTensor(random, {test::kBodyJoints, 3}, 0.4));
  const Node key_points = test::bodyKeyPoints(pose);
  const Node misses = key_points - leaf(key_points->R());
  std::vector<int> below_root(test::kBodyJoints - 1);
  std::iota(below_root.begin(), below_root.end(), 2);
  const Tensor usual = test::randomTensor(random, {test::kBodyJoints - 1, 3}, 0.3);
  const Node strangeness =
      node<MixGauss>(twoPosePrior(-2 * usual, usual, 0.02), node<SubTensor>(below_root, pose));
  const std::vector<ResidualFunction> problems[] = {
      {test::nodeResidual(misses, pose, 0.1), test::nodeResidual(pose, pose)},
      {test::nodeResidual(node<SignedSqrt>(node<Robustifer>(40, misses)), pose),
       test::nodeResidual(strangeness, pose, 4)},
  };
  for (const auto& funcs : problems) {
    allocationsOfSolve(funcs, 12);  // Warms the nodes up.
    const std::size_t short_solve = allocationsOfSolve(funcs, 3);
    EXPECT_GT(short_solve, 0U);
    EXPECT_EQ(allocationsOfSolve(funcs, 12), short_solve) << "problem " << &funcs - problems;
  }
}

}  // namespace
}  // namespace kelsa::fitting
