/*
 * Runs the dogleg solver on least-squares problems with known answers, from textbook functions to
 * a whole body pose. Each problem pairs residuals with their Jacobian; dogleg moves the given
 * point in place, returns it and logs why it stopped, and the tests check these results. Further
 * tests watch the path of rejected steps and what an error leaves behind. Tensors count from 1,
 * the standard vectors from 0.
 */
#include <cmath>
#include <numbers>
#include <numeric>

#include "fitting/nodes/arithmetic.h"
#include "fitting/nodes/measurement.h"
#include "fitting/nodes/mix_gauss.h"
#include "fitting/nodes/robust.h"
#include "tests/fitting/matchers.h"
#include "tests/fitting/prior_fixture.h"
#include "tests/support/body.h"
#include "tests/support/node_residual.h"

namespace kelsa::fitting {
namespace {

using Point = const Tensor&;
using test::nodeResidual;
using testing::ElementsAre;
using testing::HasSubstr;
constexpr double kTwoPi = 2 * std::numbers::pi;

// Both residuals are zero at (1, 1). The Jacobian has a row for each residual and a column for
// each variable.
ResidualFunction rosenbrock() {
  return {[](Point x) {
            return Tensor::vector({10 * (x(2) - x(1) * x(1)), 1 - x(1)});
          },
          [](Point x) {
            return Tensor::matrix({{-20 * x(1), 10}, {-1, 0}});
          }};
}

// At the minimum, all zeros, the two squared residuals have no slope and the Jacobian drops to
// rank 2. Convergence is slow there, so FindsKnownMinima holds this function to 1e-5 only.
ResidualFunction powellSingular() {
  const double a = std::sqrt(5.0);
  const double b = std::sqrt(10.0);
  return {[=](Point x) {
            return Tensor::vector({x(1) + 10 * x(2), a * (x(3) - x(4)), std::pow(x(2) - 2 * x(3), 2),
                                   b * std::pow(x(1) - x(4), 2)});
          },
          [=](Point x) {
            const double u = 2 * (x(2) - 2 * x(3));
            const double v = 2 * b * (x(1) - x(4));
            return Tensor::matrix({{1, 10, 0, 0}, {0, 0, a, -a}, {0, u, -2 * u, 0}, {v, 0, 0, -v}});
          }};
}

ResidualFunction helicalValley() {
  return {[](Point x) {
            // The angle as a part of a full turn. The arctangent alone covers only the half plane
            // with x(1) > 0, so half a turn is added on the other side: at (-1, 0, 0) the turn is
            // 0.5 and the first residual -50.
            const double turn = std::atan(x(2) / x(1)) / kTwoPi + (x(1) < 0 ? 0.5 : 0.0);
            return Tensor::vector({10 * (x(3) - 10 * turn), 10 * (std::hypot(x(1), x(2)) - 1), x(3)});
          },
          [](Point x) {
            const double r = std::hypot(x(1), x(2));
            const double k = 100 / (kTwoPi * r * r);
            return Tensor::matrix({{k * x(2), -k * x(1), 10}, {10 * x(1) / r, 10 * x(2) / r, 0}, {0, 0, 1}});
          }};
}

/// NIST's Misra1a: y = b1·(1 - exp(-b2·x)) through 14 points.
ResidualFunction misra1a() {
  static const std::vector<double> xs = {77.6,  114.9, 141.1, 190.8, 239.9, 289.0, 332.8,
                                         378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0};
  static const std::vector<double> ys = {10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02,
                                         44.82, 50.76, 55.05, 61.01, 66.40, 75.47, 81.78};
  return {[](Point b) {
            Tensor r({14});
            for (int i = 0; i < 14; ++i) r(i + 1) = ys[i] - b(1) * (1 - std::exp(-b(2) * xs[i]));
            return r;
          },
          [](Point b) {
            Tensor j({14, 2});
            for (int i = 0; i < 14; ++i) {
              const double e = std::exp(-b(2) * xs[i]);
              // Negative, since the residual is the measured value minus the model.
              j(i + 1, 1) = -(1 - e);
              j(i + 1, 2) = -b(1) * xs[i] * e;
            }
            return j;
          }};
}

ResidualFunction linear(const Tensor& m, std::vector<double> y) {
  return {[=](Point x) { return matmul(m, x) - Tensor::vector(y); }, [=](Point) { return m; }};
}

/// One residual in one variable.
ResidualFunction curve(double (*value)(double), double (*slope)(double)) {
  return {[=](Point x) { return x.map(value); }, [=](Point x) { return Tensor::diagonal(x.map(slope)); }};
}

ResidualFunction logarithm() {
  return curve([](double x) { return std::log(x); }, [](double x) { return 1 / x; });
}

/// The same, element by element, with its Jacobian in sparse rows.
ResidualFunction logarithms() {
  return {[](Point x) { return x.map([](double each) { return std::log(each); }); },
          [](Point x) { return Jacobian::diagonal(x.map([](double each) { return 1 / each; })); }};
}

TEST(Dogleg, FindsKnownMinima) {
  // Both rows of the rank 1 case ask for x1 + 3 x2 = 10, and (1, 3) is the solution nearest to the
  // origin. The logarithm's full step from 10 goes to 10 - 10 ln 10, about -13, outside its
  // domain. The last curve's full step goes from 4 to 4 - 12 / 8 = 2.5, just where its slope is
  // not a number.
  const struct {
    const char* name;
    ResidualFunction function;
    std::vector<double> start;
    std::vector<double> minimum;
    double tolerance = 1e-9;
  } cases[] = {
      {"Rosenbrock", rosenbrock(), {-1.2, 1}, {1, 1}},
      {"Rosenbrock from afar", rosenbrock(), {-120, 100}, {1, 1}},
      {"Powell's singular function", powellSingular(), {3, -1, 0, 1}, {0, 0, 0, 0}, 1e-5},
      {"helical valley", helicalValley(), {-1, 0, 0}, {1, 0, 0}},
      {"helical valley from afar", helicalValley(), {-100, 0, 0}, {1, 0, 0}},
      {"NIST Misra1a", misra1a(), {500, 1e-4}, {2.3894212918e2, 5.5015643181e-4}, 1e-6},
      {"NIST Misra1a, second start", misra1a(), {250, 5e-4}, {2.3894212918e2, 5.5015643181e-4}, 1e-6},
      {"an unused variable stays", linear(Tensor::matrix({{2, 0}, {1, 0}}), {4, 2}), {0, 7}, {2, 7}},
      {"rank 1: the nearest", linear(Tensor::matrix({{0.1, 0.3}, {0.7, 2.1}}), {1, 7}), {0, 0}, {1, 3}},
      {"the first step leaves the domain", logarithm(), {10}, {1}},
      {"sparse rows", logarithms(), {10, 0.5}, {1, 1}},
      {"the first step has no slope",
       curve([](double x) { return x * x - 4; }, [](double x) { return x == 2.5 ? NAN : 2 * x; }),
       {4},
       {2}},
  };
  for (const auto& [name, function, start, minimum, tolerance] : cases) {
    test::CapturedLog log;
    Tensor x = Tensor::vector(start);
    const Tensor returned = dogleg(log, {function}, x);
    EXPECT_THAT(x, IsWithin(tolerance, Tensor::vector(minimum))) << name;
    EXPECT_EQ(returned, x);
    EXPECT_THAT(log.lines, ElementsAre(testing::Not(HasSubstr("max number")))) << name;
  }
}

TEST(Dogleg, LogsTheFirstReasonToStop) {
  const ResidualFunction line = linear(Tensor::matrix({{1, 0}, {0, 2}}), {1, 1});
  // The third residual stays at -10 whatever the point, so going from (1, 1) to the origin lowers
  // the sum of squares only from 102 to 100, far less than the half asked for.
  const ResidualFunction offset = linear(Tensor::matrix({{1, 0}, {0, 1}, {0, 0}}), {0, 0, 10});
  ResidualFunction uphill = line;
  // The Jacobian has the wrong sign, so a step that should improve the residuals makes them larger
  // and is rejected, and the point stays at its start.
  uphill.dx = [](Point) { return -1 * Tensor::identity(2); };
  // Several reasons can hold at once: from (9, 9) one full step reaches (1, 0.5), where the
  // gradient is zero and the iteration limit is met, and the gradient is named. With e_1 at 0 the
  // strict comparison cannot hold, so the limit is named. An empty reason accepts any message.
  const struct {
    ResidualFunction function;
    std::vector<double> start;
    DoglegConfig config;
    std::string reason;
    std::vector<double> end;
  } cases[] = {
      {rosenbrock(), {1, 1}, {.maxiter = 1}, "of small step size (norm_dl < 0.00)", {1, 1}},
      {line, {9, 9}, {.maxiter = 1}, "norm(g, 10) < 1.00e-15", {1, 0.5}},
      {offset, {1, 1}, {.e_3 = 0.5}, "improvement < 0.500000", {0, 0}},
      {uphill, {3, 3}, {}, "trust region is too small", {3, 3}},
      {uphill, {0, 0}, {.e_2 = -1}, "", {0, 0}},
      {uphill, {3, 3}, {.max_fevals = 1}, "max number of user-specified func evals (1) has been met", {3, 3}},
      {line,
       {9, 9},
       {.maxiter = 1, .e_1 = 0},
       "max number of user-specified iterations (1) has been met",
       {1, 0.5}},
  };
  // Copied out of the const table, because the solver writes into the config it is given: ub goes
  // in as 0.5 and comes back as 0.9.
  for (auto [function, start, config, reason, end] : cases) {
    test::CapturedLog log;
    Tensor x = Tensor::vector(start);
    config.ub = 0.5;
    EXPECT_EQ(dogleg(log, {function}, x, config), Tensor::vector(end));
    EXPECT_THAT(log.lines,
                ElementsAre(testing::StartsWith("total iterate 1, message: stopping because " + reason)));
    EXPECT_EQ(config.ub, 0.9);
  }
}

TEST(Dogleg, ShrinksOntoTheDoglegAndThenDownhill) {
  // A wall rejects every step, so the trials show the path at a quarter of the radius each.
  std::vector<Tensor> trials;
  const ResidualFunction plane = linear(Tensor::matrix({{1, 0}, {0, 10}}), {8, 10});
  const auto walled = [&](Point x) {
    // The residuals at the start must be finite or the solver gives up with an error, so only the
    // other points meet the wall.
    if (norm(x) == 0) return plane.fx(x).get();
    trials.push_back(x);
    return Tensor({2}, INFINITY);
  };
  test::CapturedLog log;
  Tensor x({2});
  dogleg(log, {{walled, plane.dx}}, x);
  ASSERT_GE(trials.size(), 3U);
  const Tensor newton = Tensor::vector({8, 1});
  const Tensor gradient = Tensor::vector({8, 100});
  // The lowest point along the gradient: the gradient's squared length, 64 + 10000, over that of
  // its image (8, 1000), 64 + 1000000. This step is about 1.01 long.
  const Tensor cauchy = 10064.0 / 1000064 * gradient;
  EXPECT_THAT(trials[0], IsNear(newton));
  EXPECT_NEAR(norm(trials[1]), norm(newton) / 4, 1e-12);
  // The distances to both ends add up to the whole only on the straight line between them. A
  // quarter of Newton's length, about 2.02, is past the Cauchy point, so this trial lies on that
  // leg; a sixteenth, about 0.50, falls short of it and lies along the gradient.
  EXPECT_NEAR(norm(trials[1] - cauchy) + norm(newton - trials[1]), norm(newton - cauchy), 1e-12);
  EXPECT_THAT(trials[2], IsNear(norm(newton) / 16 / norm(gradient) * gradient));
}

TEST(Dogleg, ErrorsLeaveThePointAlone) {
  // Finite at the start, -1, but throwing between there and 1, where the trial step lands, so the
  // error comes after the solve has begun.
  const auto fails_later = [](Point x) { return x(1) == -1 || x(1) > 1 ? x * x + x : throw Error("later"); };
  const auto ones = [](int rows, int columns) { return [=](Point) { return Tensor({rows, columns}, 1.0); }; };
  const auto itself = [](Point x) { return x; };
  // In the case with 2 and 0 rows the total fits the two residuals, so the shapes have to be
  // checked function by function.
  const std::pair<std::vector<ResidualFunction>, const char*> cases[] = {
      {{logarithm()}, "residuals at the start are not finite"},
      {{{itself, [](Point x) { return Tensor::diagonal(x / 0); }}}, "Jacobian at the start is not finite"},
      {{{itself, ones(1, 2)}}, "expected shape [1 x 1], got [1 x 2]"},
      {{{itself, ones(2, 1)}, {itself, ones(0, 1)}}, "expected shape [1 x 1], got [2 x 1]"},
      {{{[](Point x) {
           return concatenate({x, x});
         },
         [](Point) { return Jacobian(3); }}},
       "expected shape [2 x 1], got the number 3"},
      {{{itself, ones(1, 1)}, {fails_later, ones(1, 1)}}, "later"},
  };
  for (const auto& each : cases) {
    test::CapturedLog log;
    Tensor x = Tensor::vector({-1});
    EXPECT_THAT([&] { dogleg(log, each.first, x); }, Fails(each.second));
    EXPECT_EQ(x, Tensor::vector({-1}));
  }
}

// docs/fitting.md shows this function.
Tensor fitBody(Log& log, const Tensor& observed, const std::shared_ptr<GaussianMixtureModel>& prior) {
  Tensor solution({24, 3});
  const Node pose = leaf(solution);
  const Node misses = test::bodyKeyPoints(pose) - leaf(observed);

  // Rows 2 to 24: the prior covers the 23 joints below the root, 69 numbers.
  std::vector<int> below_root(23);
  std::iota(below_root.begin(), below_root.end(), 2);
  const Node strangeness = node<MixGauss>(prior, node<SubTensor>(below_root, pose));

  // A wide scale, in pixels, finds the body; narrower ones then let go of what does not belong to it.
  for (const double sigma : {200.0, 40.0, 10.0}) {
    // The solver squares its residuals, so it gets the signed root of the robust loss.
    const Node loss = node<SignedSqrt>(node<Robustifer>(sigma, misses));
    // Each round starts from the pose the last one left in the solution. The prior's weight falls
    // with the scale: 20, 4, 1.
    dogleg(log, {nodeResidual(loss, pose), nodeResidual(strangeness, pose, sigma / 10)}, solution,
           {.e_3 = 1e-4});
  }
  return solution;
}

TEST(Dogleg, FitsABodyDespiteAStrayKeyPoint) {
  std::mt19937 random(5);
  const Tensor usual = test::randomTensor(random, {23, 3}, 0.3);
  const auto prior = twoPosePrior(-2 * usual, usual, 0.02);
  const Tensor truth =
      concatenate({Tensor::matrix({{0.1, 0.4, -0.2}}), usual + test::randomTensor(random, {23, 3}, 0.15)});
  const Tensor key_points = test::bodyKeyPoints(leaf(truth))->R();
  Tensor observed = key_points;
  // Only the copy is spoiled; the fit is measured against the true key points.
  observed(9, 1) += 400;
  observed(9, 2) -= 500;

  test::CapturedLog log;
  const Tensor pose = fitBody(log, observed, prior);
  const Tensor misses = test::bodyKeyPoints(leaf(pose))->R() - key_points;
  for (int joint = 1; joint <= 24; ++joint)
    EXPECT_LT(norm(misses.select(joint)), joint == 9 ? 10 : 1) << joint;
  // The starting pose is more than 100 away, so standing still would not pass.
  EXPECT_GT(norm(test::bodyKeyPoints(leaf(Tensor({24, 3})))->R() - key_points), 100);
  EXPECT_EQ(prior->MinAPriori(pose.slice(1, 2, 23).reshaped({1, 69})).component, 2);
}

}  // namespace
}  // namespace kelsa::fitting
