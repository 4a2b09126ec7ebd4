/*
 * Composes 4 x 4 transforms along the chains of a skeleton and differentiates the results. The
 * product node keeps the factors of its last evaluation, and PartialD builds one factor's Jacobian
 * from them. The skeleton node checks and sorts its parent table whenever it is set, multiplies
 * world transforms from the roots down and reads the joint positions off them. Its differentiation
 * walks each chain back up and reuses those world transforms, so an evaluation has to come first.
 * GetPCMulDer takes its derivatives from product nodes instead and returns a dense matrix.
 */
#include "fitting/nodes/kinematic_chain.h"

#include <algorithm>
#include <numeric>

#include <fmt/core.h>

#include "fitting/nodes/arithmetic.h"
#include "fitting/tensor/eigen_view.h"
#include "fitting/tensor/linear_algebra.h"

namespace kelsa::fitting {
namespace {

using Matrix4 = Eigen::Matrix<double, 4, 4, Eigen::RowMajor>;

/// Later factors multiply from the left; no factors give the identity.
Tensor productOf(std::span<const Tensor> factors) {
  Tensor product = Tensor::identity(4);
  for (const Tensor& factor : factors) product = matmul(factor, product);
  return product;
}

// Joints count from 1 and each takes 16 numbers, so joint 3 starts at number 32. The result is a
// copy, not a view of the stack.
Matrix4 transformOf(const Tensor& stack, int joint) {
  return Matrix4(&stack.values()[16 * (joint - 1)]);
}

void requireJoint(int joint, int joints) {
  if (joint < 1 || joint > joints) {
    throw Error(fmt::format("ToPoseList: no joint {} in a parent table of {}", joint, joints));
  }
}

// Counts the joints from this one up to its root, both included, so a root has depth 1. A chain
// without a cycle has at most as many joints as the table; with the parents {2, 1}, joint 1 walks
// 1, 2, 1 and throws at depth 3.
int depthOf(int joint, const std::vector<int>& parentpair) {
  const int joints = static_cast<int>(parentpair.size());
  int depth = 0;
  for (int link = joint; link != 0; link = parentpair[link - 1]) {
    // Has to come before the loop's step, which uses the link as an index into the table.
    requireJoint(link, joints);
    if (++depth > joints) throw Error(fmt::format("ToPoseList: the parents of joint {} form a cycle", joint));
  }
  return depth;
}

/// The joints in an order in which every parent comes before its children.
std::vector<int> parentsFirst(const std::vector<int>& parentpair) {
  std::vector<int> order(parentpair.size());
  std::iota(order.begin(), order.end(), 1);
  std::vector<int> depths;
  depths.reserve(order.size());
  for (const int joint : order) depths.push_back(depthOf(joint, parentpair));
  // A parent is one less deep than its child, so it sorts first. The parents {2, 0, 1} give the
  // depths 2, 1, 3 and the order 2, 1, 3.
  std::ranges::sort(order, {}, [&](int joint) { return depths[joint - 1]; });
  return order;
}

/// A coordinate of a joint is above·M·below for the local transform M of each link of its chain, so its
/// derivative by M(i, j) is above(i)·below(j).
void addLink(SparseRows& rows, int link, std::span<const double, 4> above, const Eigen::Vector4d& below) {
  for (int i = 0; i < 4; ++i) {
    if (above[i] == 0.0) continue;
    for (int j = 0; j < 4; ++j) {
      // The column is the place of M(i, j) in the flattened stack: link 2 with i = 1 and j = 3
      // gives 16 + 4 + 3 = 23. Zero products are left out to keep the row sparse.
      if (below[j] != 0.0) rows.add(16 * (link - 1) + 4 * i + j, above[i] * below[j]);
    }
  }
}

}  // namespace

sequencialdot::sequencialdot(Nodes factors) : Operator(std::move(factors)) {
  // PartialD reads paramlist_, which is filled by an evaluation. This has to wait for the
  // constructor body, where paramlist_ exists and virtual calls reach this class's Caculate.
  Operator::R();
}

void sequencialdot::Caculate(const Values& values, Tensor& result) {
  for (const Tensor& factor : values) factor.shape().require({4, 4}, "sequencialdot");
  paramlist_.assign(values.begin(), values.end());
  result = productOf(paramlist_);
}

Tensor sequencialdot::PartialD(int index) const {
  if (index < 1 || index > std::ssize(paramlist_)) {
    throw Error(fmt::format("sequencialdot: no factor {}, only {}", index, paramlist_.size()));
  }
  // The product is left·M·right for the chosen factor M: of three factors, index 2 has M₃ on its
  // left and M₁ on its right. At either end one span is empty and gives the identity. Element (r,
  // c) changes with M(i, j) by left(r, i)·right(j, c), which in row-major order is the Kronecker
  // product below.
  const Tensor left = productOf(std::span(paramlist_).subspan(index));
  const Tensor right = productOf(std::span(paramlist_).first(index - 1));
  // kron(I, rightᵀ)·kron(left, I) in one step.
  return kron(left, right.transposed());
}

Tensor sequencialdot::DOfMul(int which, const Tensor& left, const Tensor& right) {
  return Multiply::productRule(which, left, right).matrix();
}

const Jacobian& sequencialdot::differentiate(int /*index*/) {
  throw Error("sequencialdot has no D2; use PartialD");
}

ToPoseList::ToPoseList(Node transforms, std::vector<int> parentpair)
    : Operator({std::move(transforms)}),
      parentpair_(std::move(parentpair)),
      parents_first_(parentsFirst(parentpair_)) {}

void ToPoseList::V(Node transforms, std::vector<int> parentpair) {
  // Sorted before any member changes, so a table that is no forest throws while the node still has
  // its old operand and parents.
  std::vector<int> order = parentsFirst(parentpair);
  setOperands({std::move(transforms)});
  parentpair_ = std::move(parentpair);
  parents_first_ = std::move(order);
}

void ToPoseList::worldTransforms(const Tensor& stack, Tensor& world) const {
  stack.shape().require({joints(), 4, 4}, "ToPoseList");
  // Gives the roots their final value, as their world transform is their local one. The other
  // joints are overwritten below.
  world = stack;
  for (const int joint : parents_first_) {
    if (parentOf(joint) == 0) continue;
    // The parent's entry in `world` is already final because of the order of the loop. Both
    // factors are copies, so the product can go straight to its place.
    Eigen::Map<Matrix4>(&world.values()[16 * (joint - 1)]).noalias() =
        transformOf(world, parentOf(joint)) * transformOf(stack, joint);
  }
}

void ToPoseList::Caculate(const Values& values, Tensor& result) {
  worldTransforms(values.at(0), world_);
  // The translation column of each joint's world transform.
  result.setShape({joints(), 3});
  // Joints count from 0 in this loop. For joint 1 and axis 2, number 16 + 8 + 3 = 27 goes to place
  // 5.
  for (int joint = 0; joint < joints(); ++joint) {
    for (int axis = 0; axis < 3; ++axis)
      result.values()[3 * joint + axis] = world_.values()[16 * joint + 4 * axis + 3];
  }
}

const Jacobian& ToPoseList::differentiate(int index) {
  const Tensor& stack = operand(index);
  const Tensor& world = world_;
  SparseRows& rows = kept().becomeRows(stack.count());
  for (int joint = 1; joint <= joints(); ++joint) {
    for (int axis = 0; axis < 3; ++axis) {
      const Eigen::Vector4d unit = Eigen::Vector4d::Unit(axis);
      // A position is the world transform applied to the origin (0, 0, 0, 1), so this is what the
      // joint's own transform acts on.
      Eigen::Vector4d below = Eigen::Vector4d::UnitW();
      for (int link = joint; link != 0; link = parentOf(link)) {
        const int parent = parentOf(link);
        // Row `axis` of the parent's world transform, or of the identity above a root. If joint 2
        // hangs from root 1, its position is M₁·M₂·origin: link 2 has a row of M₁ above it and the
        // origin below, link 1 a unit row above and M₂·origin below.
        const double* above = parent == 0 ? unit.data() : &world.values()[16 * (parent - 1) + 4 * axis];
        addLink(rows, link, std::span<const double, 4>(above, 4), below);
        // Only after addLink, since the link's own transform is no part of what lies below it.
        below = transformOf(stack, link) * below;
      }
      rows.endRow();
    }
  }
  return kept();
}

void ToPoseList::GetParentList(int joint, std::vector<int>& list) const {
  requireJoint(joint, joints());
  for (int link = joint; link != 0; link = parentOf(link)) list.push_back(link);
}

Tensor ToPoseList::GetPCMulDer(const Tensor& stack) const {
  stack.shape().require({joints(), 4, 4}, "ToPoseList");
  Tensor result({stack.count(), stack.count()});
  for (int joint = 1; joint <= joints(); ++joint) {
    std::vector<int> chain;
    GetParentList(joint, chain);
    Nodes factors;
    // The chain runs from the joint to its root and later factors multiply from the left, so the
    // product is the joint's world transform.
    for (const int link : chain) factors.push_back(leaf(stack.select(link)));
    const sequencialdot world(std::move(factors));
    for (int position = 1; const int link : chain) {
      // PartialD counts factors from 1 in chain order. The block of joint 3 and link 1 starts at
      // row 33, column 1; joints outside the chain get no block.
      MatCopy(world.PartialD(position++), result, 16 * (joint - 1) + 1, 16 * (link - 1) + 1);
    }
  }
  return result;
}

void ToPoseList::DerOne(const Tensor& matrix, int joint, int first_row, int first_column,
                        Tensor& target) const {
  matrix.shape().require({4, 4}, "DerOne");
  requireJoint(joint, joints());
  Tensor selector({3, 16});
  // Columns 4, 8 and 12 are the last elements of the first three rows of a flattened 4 x 4 matrix.
  // The selector is constant, so `matrix` serves for its shape alone.
  for (int axis = 1; axis <= 3; ++axis) selector(axis, 4 * axis) = 1.0;
  MatCopy(selector, target, first_row, first_column);
}

}  // namespace kelsa::fitting
