/*
 * Checks the tensor type, the linear algebra on it and the one-euro filters. Indices, axes and
 * slice starts count from one, and elements lie in row-major order. Many inputs are chosen at the
 * edge of double precision, where a plain formula would underflow, reject a regular matrix or
 * accept a singular one. The filter tests also cover state, since each call depends on the time
 * and value of the last accepted one.
 */
#include <cmath>
#include <numbers>

#include "fitting/one_euro_filter.h"
#include "tests/fitting/matchers.h"
#include "tests/support/body.h"

namespace kelsa::fitting {
namespace {

TEST(Tensor, SlicesReordersAndJoinsInRowMajorOrder) {
  const Tensor stack = Tensor::vector({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).reshaped({2, 2, 3});
  // Element (2, 1, 3) lies at 6 + 0 + 3 = 9, and the values equal their positions.
  EXPECT_EQ(stack(2, 1, 3), 9);
  EXPECT_EQ(stack.select(2), Tensor::matrix({{7, 8, 9}, {10, 11, 12}}));
  // The arguments are axis, start and length, so this keeps columns 2 and 3.
  EXPECT_EQ(stack.slice(3, 2, 2).text(), "[[[2, 3], [5, 6]], [[8, 9], [11, 12]]]");
  // The old third axis becomes the first: the three outer blocks collect the old columns.
  EXPECT_EQ(stack.permuted({3, 1, 2}).text(), "[[[1, 4], [7, 10]], [[2, 5], [8, 11]], [[3, 6], [9, 12]]]");
  EXPECT_EQ(concatenate({stack.slice(3, 1, 1), stack.slice(3, 2, 2)}, 3), stack);
  // The elements are the same, but equality includes the shape.
  EXPECT_NE(stack.flattened(), stack);
}

TEST(Tensor, MisfitsNameBothShapes) {
  // The shapes disagree in rows, in columns, in inner size and in count (6 against 8), so each
  // operation below has a reason to refuse them.
  Tensor a({2, 3});
  const Tensor b({4, 2});
  const std::function<void()> misfits[] = {
      [&] { a + b; },
      [&] { matmul(a, b); },
      [&] {
        concatenate({a, b});
      },
      [&] { solveLeastSquares(a, b); },
      [&] { (void)a.reshaped(b.shape()); },
  };
  for (const auto& misfit : misfits) EXPECT_THAT(misfit, Fails("[2 x 3] and [4 x 2]"));
  EXPECT_THAT([&] { a(3, 1); }, Fails("(3, 1) is outside shape [2 x 3]"));
  EXPECT_THAT([&] { a(0, 1); }, Fails("outside"));
  EXPECT_THAT([&] { a(1); }, Fails("outside"));
  // Two columns from column 3 would reach column 4 of 3.
  EXPECT_THAT([&] { (void)a.slice(2, 3, 2); }, Fails("outside"));
  EXPECT_THAT([&] { a.setBlock(2, 1, a); }, Fails("block at (2, 1)"));
  EXPECT_THAT([&] { matmul(Tensor({2}), a); }, Fails("[2] and [2 x 3]"));
  EXPECT_THAT([&] { det(a); }, Fails("got [2 x 3]"));
  // 2^40 elements are more than a 32-bit count can hold.
  EXPECT_THAT([&] { Shape({1 << 20, 1 << 20}); }, Fails("no tensor has the shape"));
}

TEST(LinearAlgebra, FactorsReproduceTheirMatrix) {
  std::mt19937 random(1);
  const Tensor tall = test::randomTensor(random, {7, 4});
  const Tensor square = gram(tall);
  EXPECT_THAT(square, IsNear(matmul(tall.transposed(), tall)));
  // The first four of the seven rows make a square matrix to invert.
  EXPECT_THAT(matmul(inverse(tall.slice(1, 1, 4)), tall.slice(1, 1, 4)), IsNear(Tensor::identity(4)));

  const Tensor lower = cholesky(square).value();
  EXPECT_EQ(lower(1, 2), 0);
  EXPECT_THAT(matmul(lower, lower.transposed()), IsNear(square));

  // Both orientations, since either side may be the shorter one.
  for (const Tensor& matrix : {tall, tall.transposed()}) {
    const auto [u, s, v] = svd(matrix);
    EXPECT_THAT(matmul(matmul(u, Tensor::diagonal(s)), v.transposed()), IsNear(matrix));
  }
}

TEST(LinearAlgebra, TellsSingularFromBadlyScaled) {
  const Tensor b = Tensor::vector({1, 3});
  const Tensor singular = Tensor::matrix({{0.1, 0.3}, {0.3, 0.9}});  // Its last pivot rounds to 1e-17, not 0.
  EXPECT_FALSE(solveLu(singular, b));
  EXPECT_THAT([&] { inverse(singular); }, Fails("singular"));
  // Many vectors solve this system. (1, 3) does, as 0.1 + 0.9 = 1 and 0.3 + 2.7 = 3, and it is the
  // shortest because it lies along the rows.
  EXPECT_THAT(solveLeastSquares(singular, b), IsNear(b));
  // The determinant is 2 - 1 = 1, so the matrix is regular. A pivot limit measured against the
  // largest entry would wrongly reject it.
  EXPECT_TRUE(solveLu(Tensor::matrix({{1e20, 1}, {1, 2e-20}}), b));
}

TEST(LinearAlgebra, CholeskyAgreesWithLuOrDeclines) {
  std::mt19937 random(1);
  const Tensor square = gram(test::randomTensor(random, {7, 4}));
  const Tensor b = test::randomTensor(random, {4, 2});
  CholeskySolver solver;
  Tensor x;
  // Has to stop the test on failure, because x is read next.
  ASSERT_TRUE(solver.solve(square, b, x));
  EXPECT_THAT(x, IsNear(solveLu(square, b).value()));

  const Tensor declined[] = {
      Tensor::matrix({{0.1, 0.3}, {0.3, 0.9}}),  // Singular, with a last pivot of rounding errors.
      Tensor::matrix({{1, 0}, {0, 0}}),
      Tensor::matrix({{1, 2}, {2, 1}}),  // Regular but indefinite.
      Tensor::matrix({{1, 0}, {0, NAN}}),
  };
  for (const Tensor& matrix : declined)
    EXPECT_FALSE(solver.solve(matrix, Tensor::vector({1, 3}), x)) << matrix.text();
  const Tensor badly_scaled = Tensor::matrix({{1e20, 1}, {1, 2e-20}});
  const Tensor expected = solveLu(badly_scaled, Tensor::vector({1, 3})).value();
  ASSERT_TRUE(solver.solve(badly_scaled, Tensor::vector({1, 3}), x));
  // The solution is about (-3, 3e20), so only a relative tolerance makes sense.
  EXPECT_THAT(x, IsWithin(1e-15 * norm(expected), expected));
}

// The swap matrix has determinant -1 and must give 1.
TEST(LinearAlgebra, DeterminantsAreAbsolute) {
  const std::pair<Tensor, double> cases[] = {
      {Tensor::matrix({{0, 1}, {1, 0}}), 1},
      {Tensor::matrix({{2, 0}, {0, 8}}), 16},
      {Tensor::matrix({{4, 3}, {1, 5}}), 17},  // Either triangle alone would pass for positive definite.
  };
  for (const auto& [matrix, expected] : cases) {
    EXPECT_NEAR(det(matrix), expected, 1e-12);
    EXPECT_NEAR(logdet(matrix), std::log(expected), 1e-12);
  }
  // A singular matrix is a valid argument here: the result is 0 and its logarithm minus infinity,
  // with no error.
  EXPECT_EQ(det(Tensor::matrix({{1, 2}, {2, 4}})), 0);
  EXPECT_EQ(logdet(Tensor::matrix({{1, 2}, {2, 4}})), -INFINITY);
}

TEST(LinearAlgebra, KronAndNorms) {
  EXPECT_EQ(kron(Tensor::identity(2), Tensor::matrix({{1, 2}})),
            Tensor::matrix({{1, 2, 0, 0}, {0, 0, 1, 2}}));
  // Each element of the first matrix scales a whole copy of the second.
  EXPECT_EQ(kron(Tensor::matrix({{1, 2}, {3, 4}}), Tensor::matrix({{0, 1}, {1, 0}})),
            Tensor::matrix({{0, 1, 0, 2}, {1, 0, 2, 0}, {0, 3, 0, 4}, {3, 0, 4, 0}}));
  // 1e-40 to the tenth power underflows to zero, so the elements have to be scaled before they are
  // raised.
  EXPECT_DOUBLE_EQ(norm(Tensor::vector({1e-40, -1e-40}), 10), 1e-40 * std::pow(2, 0.1));
}

using std::numbers::pi;

TEST(OneEuro, CutoffRisesWithSpeed) {
  // At cutoff 1 this time step weighs old and new values equally, giving (0 + 1) / 2.
  EXPECT_DOUBLE_EQ(oneeurofilter(0, 0).filter(1 / (2 * pi), 1), 0.5);
  // The speed is 2 pi and smoothing halves it to pi, so the cutoff rises from 1 to 1 + pi.
  EXPECT_DOUBLE_EQ(oneeurofilter(0, 0, 0, 1, 1).filter(1 / (2 * pi), 1), (1 + pi) / (2 + pi));
  // A constant input must come back exactly, without a rounding error from the blend.
  EXPECT_EQ(oneeurofilter(0, 0.1).filter(0.03, 0.1), 0.1);
}

TEST(OneEuro, ElementsAreFilteredApartAndStaleTimesChangeNothing) {
  oneeurofilter slow(0, 1, 0.5, 2, 0.7, 3);
  oneeurofilter fast(0, 2, -1, 2, 0.7, 3);
  oneeurofilter_tensor both(0, Tensor::vector({1, 2}), Tensor::vector({0.5, -1}), 2, 0.7, 3);
  for (int frame = 1; frame <= 5; ++frame) {
    const double t = frame / 30.0;
    const Tensor expected = Tensor::vector({slow.filter(t, 1 + t), fast.filter(t, -40 * t)});
    EXPECT_THAT(both.filter(t, Tensor::vector({1 + t, -40 * t})), IsNear(expected));
    // Repeats the time on odd frames and goes back on even ones. Either way the 9s are ignored and
    // the last output returns. The scalar filter below gets the opposite choice.
    EXPECT_THAT(both.filter(frame % 2 ? t : t - 1, Tensor::vector({9, 9})), IsNear(expected));
    EXPECT_EQ(slow.filter(frame % 2 ? t - 1 : t, 9), expected(1));
  }
  EXPECT_THAT([&] { both.filter(1, Tensor({3})); }, Fails("[3] and [2]"));
}

TEST(OneEuro, GivesANewTensorOfTheShapeOfX) {
  oneeurofilter_tensor steady(0, Tensor::vector({0, 0}));
  const Tensor row = Tensor::matrix({{1, 0}});
  // The second time is stale, so it shows the stored output again, untouched by the write to the
  // first result.
  for (const double t : {1 / (2 * pi), 0.0}) {
    auto&& shown = steady.filter(t, row);
    EXPECT_EQ(shown, Tensor::matrix({{0.5, 0}})) << t;
    shown(1, 1) = 9;  // Only the caller's.
  }
}

}  // namespace
}  // namespace kelsa::fitting
