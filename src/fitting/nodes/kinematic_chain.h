#pragma once

#include <vector>

#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// The product M_k···M₂·M₁ of 4 x 4 operands: each later one multiplies from the left. It is evaluated at
/// construction. `D2` through it throws; its derivatives are read with `PartialD`.
class sequencialdot : public Operator {
 public:
  explicit sequencialdot(Nodes factors);

  /// Takes any number of factors from one up.
  void V(Nodes factors) override { setOperands(std::move(factors)); }

  void Caculate(const Values& values, Tensor& result) override;

  /// The 16 x 16 Jacobian with respect to factor `index`, at the values of the last evaluation.
  [[nodiscard]] Tensor PartialD(int index) const;

  /// The Jacobian of left·right with respect to the left (1) or the right (2) factor.
  static Tensor DOfMul(int which, const Tensor& left, const Tensor& right);

 private:
  const Jacobian& differentiate(int index) override;

  std::vector<Tensor> paramlist_;
};

/// The N x 3 positions of a skeleton's joints from their N x 4 x 4 local transforms. Joints count from 1.
class ToPoseList : public Operator {
 public:
  /// `parentpair` holds each joint's parent, 0 for a root, in any order. Throws unless it forms a forest.
  ToPoseList(Node transforms, std::vector<int> parentpair);

  using Operator::V;
  void V(Node transforms, std::vector<int> parentpair);

  void Caculate(const Values& values, Tensor& result) override;

  /// Appends the joint and its ancestors, nearest first.
  void GetParentList(int joint, std::vector<int>& list) const;

  /// The 16N x 16N Jacobian of all world transforms with respect to all local ones. The node's own Jacobian
  /// is the translation rows of this, and is computed without the rest.
  [[nodiscard]] Tensor GetPCMulDer(const Tensor& stack) const;

  /// Writes, at the given place, the 3 x 16 matrix that picks the translation from a joint's 4 x 4 `matrix`.
  void DerOne(const Tensor& matrix, int joint, int first_row, int first_column, Tensor& target) const;

  /// Copies a matrix into a block of another.
  static void MatCopy(const Tensor& from, Tensor& to, int first_row, int first_column) {
    to.setBlock(first_row, first_column, from);
  }

 private:
  const Jacobian& differentiate(int index) override;

  [[nodiscard]] int joints() const { return static_cast<int>(parentpair_.size()); }
  [[nodiscard]] int parentOf(int joint) const { return parentpair_[joint - 1]; }
  void worldTransforms(const Tensor& stack, Tensor& world) const;

  std::vector<int> parentpair_;
  std::vector<int> parents_first_;
  Tensor world_;  ///< Of the last evaluation.
};

}  // namespace kelsa::fitting
