#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "fitting/nodes/arithmetic.h"
#include "tests/support/body.h"
#include "tests/support/captured_log.h"
#include "tests/support/node_residual.h"

namespace {
// The replaced operator new has nowhere else to count.
thread_local std::size_t allocations = 0;
thread_local bool counting = true;
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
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

/// What the functions themselves allocate is not the solver's.
ResidualFunction uncounted(const ResidualFunction& function) {
  const auto quiet = [](auto call) {
    return [call](const Tensor& point) {
      counting = false;
      auto result = call(point);
      counting = true;
      return result;
    };
  };
  return {quiet(function.fx), quiet(function.dx)};
}

TEST(Allocation, AWarmBodyPoseIterationAllocatesNothingInTheSolver) {
  std::mt19937 random(1);
  const Node pose = leaf(test::randomTensor(random, {test::kBodyJoints, 3}, 0.4));
  const Node key_points = test::bodyKeyPoints(pose);
  const std::vector funcs = {uncounted(test::nodeResidual(key_points - leaf(key_points->R()), pose, 0.1)),
                             uncounted(test::nodeResidual(pose, pose))};

  const auto solve = [&](int iterations) {
    test::CapturedLog log;
    Tensor x({test::kBodyJoints, 3});
    const std::size_t before = allocations;
    dogleg(log, funcs, x, {.maxiter = iterations});
    return allocations - before;
  };
  const std::size_t short_solve = solve(3);
  EXPECT_GT(short_solve, 0U);
  EXPECT_EQ(solve(12), short_solve);
}

}  // namespace
}  // namespace kelsa::fitting
