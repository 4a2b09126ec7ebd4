#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// Two point numbers, or a row and a column; counted from 1.
using IndexPairs = std::vector<std::pair<int, int>>;

/// The distances between pairs of rows of an N x 3 matrix, as a vector. Coinciding points have a zero
/// derivative.
class Length : public Operator {
 public:
  Length(Node points, IndexPairs pairs) : Operator({std::move(points)}), indexlist_(std::move(pairs)) {}
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override;

  IndexPairs indexlist_;
};

/// Previous depth minus current depth of N x 3 points, as a vector. `previous` is read once, at construction,
/// and is no operand.
class zVariations : public Operator {
 public:
  zVariations(const Node& previous, Node current);
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override;

  Tensor lastpos_;
};

/// Picks from a matrix. Entries may repeat.
class SubTensor : public Operator {
 public:
  /// Whole rows, as a matrix.
  SubTensor(std::vector<int> rows, Node matrix)
      : Operator({std::move(matrix)}), indexlist_(std::move(rows)) {}
  /// Single elements, as a matrix of one row.
  SubTensor(IndexPairs elements, Node matrix)
      : Operator({std::move(matrix)}), indexlist_(std::move(elements)) {}

  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override;

  /// Where each number of the value lies in the flattened operand.
  const std::vector<int>& sources(const Shape& matrix);

  std::variant<std::vector<int>, IndexPairs> indexlist_;
  std::vector<int> places_;  ///< Kept for its storage.
};

/// exp(a·b), element by element, of two 1 x n matrices.
class PoseExp : public Operator {
 public:
  PoseExp(Node a, Node b) : Operator({std::move(a), std::move(b)}) {}
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override;
};

}  // namespace kelsa::fitting
