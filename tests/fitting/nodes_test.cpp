/*
 * Checks expression nodes from two sides: analytic Jacobians against numeric differences over a
 * table of small graphs, and values, errors and static helpers against numbers worked by hand. The
 * graphs grow from leaf nodes. Writing a leaf with VFromTensor, or rewiring a node with V, marks
 * what depends on it as changed, and R() then brings a result up to date on demand. D2 gives the
 * derivative by another node, while Derivative takes the number of an operand, counted from one.
 */
#include <cmath>
#include <numbers>

#include "fitting/nodes/arithmetic.h"
#include "fitting/nodes/measurement.h"
#include "fitting/nodes/mix_gauss.h"
#include "fitting/nodes/robust.h"
#include "tests/fitting/matchers.h"
#include "tests/fitting/prior_fixture.h"
#include "tests/support/body.h"

namespace kelsa::fitting {
namespace {

using test::randomTensor;
constexpr double kPi = std::numbers::pi;

// Moves one element of the variable at a time by a step up and a step down, and makes the
// flattened difference one column, so the result has a row per output and a column per input. The
// variable is left displaced in its last element, so a caller must take whatever it needs at the
// original point beforehand.
Tensor centralDifferences(const Node& expression, const Node& variable) {
  constexpr double kStep = 1e-6;
  // A copy, because the loop overwrites the leaf's own value and each shift must start from the
  // original point.
  const Tensor point = variable->R();
  const auto shifted = [&](int i, double step) {
    Tensor moved = point;
    moved.values()[i] += step;
    variable->VFromTensor(moved);
    // As a column of its own, outputs of any shape can be joined along axis 2.
    return expression->R().reshaped({expression->R().count(), 1});
  };
  std::vector<Tensor> columns;
  for (int i = 0; i < point.count(); ++i)
    columns.push_back((shifted(i, kStep) - shifted(i, -kStep)) / (2 * kStep));
  return concatenate(columns, 2);
}

TEST(Nodes, JacobiansMatchCentralDifferences) {
  std::mt19937 random(7);
  const auto any = [&](const Shape& shape) { return leaf(randomTensor(random, shape)); };
  // Moves x upwards: a fractional power has no real value for a negative base, and a projection
  // divides by depth.
  const auto plus = [](const Node& x, double shift) { return x + leaf(Tensor(x->R().shape(), shift)); };
  const auto prior = loadPrior(R"({"weights": [0.4, 0.6], "means": [[0.5, 0, 0], [-0.5, 0, 0]],
      "covars": [[[2, 1, 0], [1, 2, 0.5], [0, 0.5, 1]], [[1, 0, -0.3], [0, 3, 0], [-0.3, 0, 1]]]})");
  // Entry i names the parent of joint i, counted from one, and 0 marks a root: the chain is 2, 3,
  // 1, 5, with 4 alone. Joint 1 stands before its parent 3, so working in plain table order would
  // read a parent that is not ready.
  const std::vector forest = {3, 0, 2, 0, 1};
  const struct {
    const char* name;
    Shape shape;
    std::function<Node(Node)> build;
  } cases[] = {
      {"c + x", {2, 2}, [&](Node x) { return any({4}) + x; }},
      {"x - c", {3}, [&](Node x) { return x - any({3}); }},
      {"c - x at x = c", {3}, [&](Node x) { return leaf(x->R()) - x; }},
      {"X * B",
       {2, 3},
       [&](Node x) {
         // The product is 2 x 4, so this Jacobian is 8 x 6.
         return x * any({3, 4});
       }},
      {"A * X",
       {3, 4},
       [&](Node x) {
         return any({2, 3}) * x;
       }},
      {"A * X at X = A", {3, 3}, [&](Node x) { return leaf(x->R()) * x; }},
      {"X * v", {2, 3}, [&](Node x) { return x * any({3}); }},
      {"A * x",
       {3},
       [&](Node x) {
         return any({2, 3}) * x;
       }},
      {"x . v", {3}, [&](Node x) { return x * any({3}); }},
      {"v . x", {3}, [&](Node x) { return any({3}) * x; }},
      {"square of a matrix",
       {2, 3},
       [&](Node x) {
         return any({2, 3}) - (x ^ 2);
       }},
      {"power", {3}, [&](Node x) { return plus(x, 2) ^ -1.5; }},
      {"Length",
       {4, 3},
       [&](Node x) {
         // The pair {3, 3} measures a row against itself. Its length is zero at every x, so its
         // Jacobian row must be zero and not 0 / 0.
         return node<Length>(x, IndexPairs{{2, 1}, {1, 4}, {3, 3}});
       }},
      {"zVariations",
       {4, 3},
       [&](Node x) {
         return node<zVariations>(any({4, 3}), x);
       }},
      {"rows",
       {4, 2},
       [&](Node x) {
         // Row 3 is taken twice, so one input element drives two outputs.
         return node<SubTensor>(std::vector{3, 1, 3}, x);
       }},
      {"elements",
       {4, 2},
       [&](Node x) {
         // Pairs are row and column here, whereas Length reads them as two rows.
         return node<SubTensor>(IndexPairs{{2, 1}, {4, 2}}, x);
       }},
      {"projection", {4, 3}, [&](Node x) { return node<CameraVeiwProj>(5, 6, 3, 2, plus(x, 3)); }},
      {"PoseExp left",
       {1, 4},
       [&](Node x) {
         return node<PoseExp>(x, any({1, 4}));
       }},
      {"PoseExp right",
       {1, 4},
       [&](Node x) {
         return node<PoseExp>(any({1, 4}), x);
       }},
      {"Robustifer", {3, 2}, [&](Node x) { return node<Robustifer>(0.7, x); }},
      {"SignedSqrt", {3, 2}, [&](Node x) { return node<SignedSqrt>(x); }},
      {"MixGauss", {1, 3}, [&](Node x) { return node<MixGauss>(prior, x); }},
      {"Rodrigues", {3}, [&](Node x) { return node<Rodrigues>(x); }},
      {"dense over sparse", {3}, [&](Node x) { return any({9}) - node<Rodrigues>(x ^ 3); }},
      {"TransFormMat",
       {3, 3},
       [&](Node x) {
         return node<TransFormMat>(x, any({3, 3}));
       }},
      {"ToPoseList", {5, 4, 4}, [&](Node x) { return node<ToPoseList>(x, forest); }},
      {"body", {test::kBodyJoints, 3}, test::bodyKeyPoints},
  };
  for (const auto& [name, shape, build] : cases) {
    // Three random points per case, so that agreement at one of them by chance is not enough.
    for (int round = 0; round < 3; ++round) {
      const Node x = any(shape);
      const Node expression = build(x);
      // Taken before centralDifferences runs, since that moves x.
      const Tensor jacobian = expression->D2(x).matrix(shape.count());
      // The tolerance is relative, because the rounding error of the differences grows with the
      // values. A NaN in the Jacobian fails as well, since no comparison with it holds.
      EXPECT_THAT(jacobian, IsWithin(1e-7 * norm(jacobian), centralDifferences(expression, x))) << name;
    }
  }
}

TEST(Nodes, Values) {
  const auto row = [](std::initializer_list<double> numbers) { return leaf(Tensor::matrix({numbers})); };
  const Node v = leaf(Tensor::vector({1, -2, 3}));
  const Node points = leaf(Tensor::matrix({{0, 0, 1}, {3, 4, 1}}));
  // Only joint 2 turns, a quarter about z, so x offsets below it must come out along y.
  const Node turns = leaf(Tensor::matrix({{0, 0, 0}, {0, 0, kPi / 2}, {0, 0, 0}}));
  const Node bones = leaf(Tensor::matrix({{1, 0, 0}, {0, 0, 5}, {2, 0, 0}}));
  // Worked by hand. The projection gives 500 * 0.1 / 2 + 320 = 345 and 520 * 0.2 / 2 + 240 = 292.
  // Robustifer with 2 gives 4 * 4 / (4 + 4) = 2 with the sign kept, and -1e200 must reach the
  // limit -4 although its square overflows. In the pose list joint 2 is the root at (0, 0, 5);
  // joint 1 adds its turned bone to reach (0, 1, 5), and joint 3 adds 2 more along y for (0, 3,
  // 5).
  const std::pair<Node, Tensor> cases[] = {
      {row({1, 1, 1}) + v, Tensor::matrix({{2, -1, 4}})},
      {v - (v ^ 2), Tensor::vector({0, -6, -6})},
      {points * v, Tensor::vector({3, -2})},
      {v * v, Tensor(Shape(), 14)},
      {node<Length>(points, IndexPairs{{2, 1}}), Tensor::vector({5})},
      {node<zVariations>(row({7, 7, 1}), row({0, 0, 0.25})), Tensor::vector({0.75})},
      {node<SubTensor>(std::vector{2, 2}, points), Tensor::matrix({{3, 4, 1}, {3, 4, 1}})},
      {node<SubTensor>(IndexPairs{{2, 2}, {1, 3}}, points), Tensor::matrix({{4, 1}})},
      {node<CameraVeiwProj>(500, 520, 320, 240, row({0.1, 0.2, 2})), Tensor::matrix({{345, 292}})},
      {node<PoseExp>(row({0, 1}), row({2, 3})), Tensor::matrix({{1, std::exp(3)}})},
      {node<Robustifer>(2, row({2, -2, 0, -1e200})), Tensor::matrix({{2, -2, 0, -4}})},
      {node<SignedSqrt>(row({4, -9, 0})), Tensor::matrix({{2, -3, 0}})},
      {node<Rodrigues>(row({0, 0, kPi / 2})), Tensor::matrix({{0, -1, 0}, {1, 0, 0}, {0, 0, 1}})},
      {node<ToPoseList>(node<TransFormMat>(turns, bones), std::vector{2, 0, 1}),
       Tensor::matrix({{0, 1, 5}, {0, 0, 5}, {0, 3, 5}})},
  };
  for (const auto& [expression, expected] : cases) EXPECT_THAT(expression->R(), IsNear(expected));
}

// At zero the slope of a square root is infinite and the rotation formula divides by the angle, so
// these nodes need a result of their own there.
TEST(Nodes, JacobiansAtZero) {
  const Node x = leaf(Tensor({1, 3}));
  EXPECT_EQ(node<SignedSqrt>(x)->D2(x).matrix(), Tensor({3, 3}));
  EXPECT_EQ(node<Robustifer>(1, x)->D2(x).matrix(), Tensor({3, 3}));
  // Transposed, each row is the derivative by one rotation component, a 3 x 3 skew matrix laid out
  // row by row.
  EXPECT_EQ(node<Rodrigues>(x)->D2(x).matrix().transposed(),
            Tensor::matrix(
                {{0, 0, 0, 0, 0, -1, 0, 1, 0}, {0, 0, 1, 0, 0, 0, -1, 0, 0}, {0, -1, 0, 1, 0, 0, 0, 0, 0}}));
  // The other leaf holds the same values as x, so operands must be told apart by node and not by
  // value.
  EXPECT_EQ((leaf(x->R()) - x)->D2(x).number(), -1);
  EXPECT_EQ(((x - leaf(x->R())) - leaf(x->R()))->D2(x).number(), 1);
}

// Counts evaluations before handing on to Add, which makes needless recalculation visible.
struct CountingAdd : Add {
  using Add::Add;
  void Caculate(const Values& values, Tensor& result) override {
    ++evaluations;
    Add::Caculate(values, result);
  }
  int evaluations = 0;
};

// With x = 1 and c = 10, shared is 11 and still is 20, so the parents read 31, 1 and 1. Setting x
// to 2 makes them 32, 2 and 4.
TEST(Nodes, SharedOperandsReachEveryParentAndOnlyChangesAreEvaluated) {
  const Node x = leaf(Tensor::vector({1}));
  const Node c = leaf(Tensor::vector({10}));
  const auto shared = node<CountingAdd>(x, c);
  const auto still = node<CountingAdd>(c, c);
  const Nodes parents = {shared + still, shared - c, x ^ 2};
  const auto read = [&] { return parents[0]->text() + parents[1]->text() + parents[2]->text(); };
  EXPECT_EQ(read(), "[31][1][1]");
  x->VFromTensor(Tensor::vector({2}));
  EXPECT_EQ(x->text(), "[2]");
  // Reading the leaf settles the leaf alone. The parent's mark has to outlast that, or the parent
  // would keep giving its old value.
  EXPECT_FALSE(x->IsChanged());
  EXPECT_TRUE(parents[2]->IsChanged());
  EXPECT_EQ(read(), "[32][2][4]");
  // One evaluation per value of x, though two parents read the node.
  EXPECT_EQ(shared->evaluations, 2);
  EXPECT_EQ(still->evaluations, 1);

  // Rewiring must reach the parents like a new value does: shared becomes 2 + 2 = 4, hence 4 + 20
  // = 24 and 4 - 10 = -6.
  shared->V({x, x});
  EXPECT_EQ(read(), "[24][-6][4]");

  // A failed evaluation must not pass the old value off as current.
  c->V(Tensor({2}));
  for (int attempt = 0; attempt < 2; ++attempt) EXPECT_THAT([&] { parents[1]->R(); }, Fails("[1] and [2]"));
}

TEST(Nodes, BrokenUseThrows) {
  const Node x = leaf(Tensor({2, 3}));
  const Node matrix = leaf(Tensor::identity(4));
  const auto sum = node<Add>(x, leaf(x->R()));
  // The stack holds three joints whatever table is passed, so chain({0, 1}) can be built and fails
  // only when it is evaluated.
  const auto chain = [&](std::vector<int> parents) {
    return node<ToPoseList>(leaf(Tensor({3, 4, 4})), parents);
  };
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { x ^ 1; }, "useless pow"},
      {[&] { (x + x)->D2(x); }, "exactly one operand, not 2"},
      {[&] { sum->D2(matrix); }, "exactly one operand, not 0"},
      {[&] { sum->D2(sum); }, "exactly one operand, not 0"},
      {[&] { sum->Derivative(3); }, "no operand 3"},
      {[&] { sum->V({x}); }, "takes 2 operands"},
      {[&] {
         // The new operand is itself built on sum, so accepting it would close a loop.
         sum->V({x, sum ^ 2});
       },
       "cannot depend on itself"},
      {[&] {
         node<Length>(x, IndexPairs{{1, 3}})->R();
       },
       "outside shape [2 x 3]"},
      {[&] { node<SubTensor>(std::vector{0}, x)->R(); }, "outside shape [2 x 3]"},
      {[&] { node<Rodrigues>(x)->R(); }, "[2 x 3] and [3]"},
      {[&] { node<TransFormMat>(leaf(x->R()), x)->D2(x); }, "positions"},
      {[&] { node<sequencialdot>(Nodes{matrix})->D2(matrix); }, "PartialD"},
      {[&] { sequencialdot::DOfMul(3, matrix->R(), matrix->R()); }, "no factor 3"},
      {[&] {
         // Joints 2 and 3 name each other as parent.
         chain({0, 3, 2});
       },
       "cycle"},
      {[&] {
         chain({0, 1, 4});
       },
       "no joint 4"},
      {[&] {
         chain({0, 1})->R();
       },
       "expected shape [2 x 4 x 4], got [3 x 4 x 4]"},
  };
  for (const auto& [action, text] : cases) EXPECT_THAT(action, Fails(text));
}

// The static helpers each fill one joint's block of a larger matrix. Put together over all joints,
// the blocks must equal what the nodes compute.
TEST(Nodes, DenseBuildingBlocksAgreeWithTheNodes) {
  std::mt19937 random(3);
  const Node rotations = leaf(randomTensor(random, {4, 3}));
  const Tensor positions = randomTensor(random, {4, 3});
  const auto transforms = node<TransFormMat>(rotations, leaf(positions));
  const auto joints = node<ToPoseList>(transforms, std::vector{2, 4, 4, 0});
  Tensor stack({16, 4});
  // Four transforms of 16 elements by four rotations of 3 components; the selector has 3
  // coordinates per joint by the same 64 elements. The offsets in the loop step by these block
  // sizes and start at one.
  Tensor by_rotation({64, 12});
  Tensor selector({12, 64});
  for (int i = 0; i < 4; ++i) {
    const Tensor rotation = rotations->R().select(i + 1);
    TransFormMat::CaculateOne(rotation, positions.select(i + 1), 4 * i + 1, 1, stack);
    TransFormMat::Drotone(rotation, 16 * i + 1, 3 * i + 1, &by_rotation);
    joints->DerOne(transforms->R().select(i + 1), i + 1, 3 * i + 1, 16 * i + 1, selector);
  }
  EXPECT_EQ(stack.reshaped({4, 4, 4}), transforms->R());
  EXPECT_EQ(by_rotation, transforms->Derivative(1).matrix());
  // Chain rule: DerOne covers a joint's own step and GetPCMulDer the dependence on the whole
  // stack, and their product is the full Jacobian.
  EXPECT_THAT(matmul(selector, joints->GetPCMulDer(transforms->R())), IsNear(joints->Derivative(1).matrix()));

  const Tensor first = transforms->R().select(1);
  const Tensor second = transforms->R().select(2);
  // Later factors multiply from the left, so the value is second * first, and the first factor is
  // operand 2 of that product.
  sequencialdot product({leaf(first), leaf(second)});
  EXPECT_THAT(product.PartialD(1), IsNear(sequencialdot::DOfMul(2, second, first)));
  EXPECT_THAT(product.R(), IsNear(matmul(second, first)));

  const auto robust = node<Robustifer>(0.5, rotations);
  EXPECT_THAT(robust->PD_X_SignedSqrt_Robustify(rotations->R(), true),
              IsNear(node<SignedSqrt>(robust)->D2(rotations).matrix()));
}

TEST(Nodes, ProjectionGivesItsJacobianAtTheLastOrAtOtherPoints) {
  const Tensor near = Tensor::matrix({{0.1, 0.2, 2}});
  // The operand is twice the near point. The pixel stays the same but every slope halves, which
  // tells the two points apart.
  CameraVeiwProj camera(500, 520, 320, 240, leaf(2 * near));
  // Without an argument the points of the last projection are used, and nothing has been projected
  // yet.
  EXPECT_THAT([&] { (void)camera.DXYZ_Proj(); }, Fails("expected shape [N x 3]"));
  // For example 500 / 2 = 250 and -500 * 0.1 / 2^2 = -12.5.
  const Tensor slopes = Tensor::matrix({{250, 0, -12.5}, {0, 260, -26}});
  camera.R();
  // Passing points does not replace the remembered ones, as the next line shows; Proj does.
  EXPECT_THAT(camera.DXYZ_Proj(near), IsNear(slopes));
  EXPECT_THAT(camera.DXYZ_Proj(), IsNear(slopes / 2));
  camera.Proj(near);
  EXPECT_THAT(camera.DXYZ_Proj(), IsNear(slopes));
  EXPECT_THAT(camera.Derivative(1).matrix(), IsNear(slopes / 2)) << "the node keeps to its operand";

  Tensor target({2, 3}, 1.0);
  // Writes 7 at (1, 2) and 8 at (2, 3) and leaves the other elements alone.
  CameraVeiwProj::FillDiag(Tensor::vector({7, 8}), 1, 2, target);
  EXPECT_EQ(target, Tensor::matrix({{1, 7, 1}, {1, 1, 8}}));
  EXPECT_THAT([&] { CameraVeiwProj::FillDiag(Tensor({2}), 2, 1, target); }, Fails("outside shape [2 x 3]"));
}

TEST(Nodes, ASkeletonTakesAnotherParentTableUnlessItIsBroken) {
  const Node bones = leaf(Tensor::matrix({{1, 0, 0}, {0, 2, 0}}));
  const Node stack = node<TransFormMat>(leaf(Tensor({2, 3})), bones);
  ToPoseList joints(stack, {0, 1});
  EXPECT_EQ(joints.R(), Tensor::matrix({{1, 0, 0}, {1, 2, 0}}));
  joints.V(stack, {2, 0});
  // Both the operand and the table are new here. Neither may be taken over when the table is
  // refused, so the next read still follows {2, 0} on the old stack.
  EXPECT_THAT([&] { joints.V(bones, {2, 1}); }, Fails("cycle"));
  EXPECT_EQ(joints.R(), Tensor::matrix({{1, 2, 0}, {0, 2, 0}}));
  EXPECT_TRUE(joints.HasParamForD(1, {bones->R(), stack->R()}));
  EXPECT_FALSE(joints.HasParamForD(1, {bones->R()}));
}

TEST(Rodrigues, DecomposeUndoesEveryTurn) {
  const auto matrixOf = [](const Tensor& turn) { return Tensor(node<Rodrigues>(leaf(turn))->R()); };
  for (const Tensor& axis :
       {Tensor::vector({0, 0.6, 0.8}), Tensor::vector({-1, 0, 0}), Tensor::vector({2, -2, 1}) / 3}) {
    // Near 0 and near a half turn the antisymmetric part of the matrix almost vanishes, and the
    // axis is hard to recover from it.
    for (const double angle : {0.0, 1e-4, 0.7, 3.0, kPi - 1e-9}) {
      EXPECT_THAT(Rodrigues::Decompose(matrixOf(angle * axis)), IsNear(angle * axis));
    }
    // At exactly a half turn the axis and its opposite give the same matrix, so matrices are
    // compared. The factor pushes the trace just below -1, where an arc cosine would give NaN.
    const Tensor half_turn = 2 * outer(axis, axis) - Tensor::identity(3);
    EXPECT_THAT(matrixOf(Rodrigues::Decompose((1 + 1e-14) * half_turn)), IsNear(half_turn));
  }
  // The trace is a little above 3, so the cosine exceeds 1, yet the turn of 1e-9 must not be lost.
  const Tensor trace_above_three = Tensor::matrix({{1 + 1e-15, -1e-9, 0}, {1e-9, 1 + 1e-15, 0}, {0, 0, 1}});
  EXPECT_THAT(Rodrigues::Decompose(trace_above_three), IsNear(Tensor::vector({0, 0, 1e-9})));
}

}  // namespace
}  // namespace kelsa::fitting
