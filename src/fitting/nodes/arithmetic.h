#pragma once

#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// a + b for operands with equally many elements, in the shape of a.
class Add : public Operator {
 public:
  Add(Node a, Node b) : Operator({std::move(a), std::move(b)}) {}
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int /*index*/) override { return Jacobian::one(); }
};

/// a - b for operands with equally many elements, in the shape of a.
class Substract : public Operator {
 public:
  Substract(Node a, Node b) : Operator({std::move(a), std::move(b)}) {}
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override {
    return index == 1 ? Jacobian::one() : Jacobian::minusOne();
  }
};

/// The product of two matrices, of a matrix and a vector, or of two vectors (a number, of rank 0).
class Multiply : public Operator {
 public:
  Multiply(Node a, Node b) : Operator({std::move(a), std::move(b)}) {}
  void Caculate(const Values& values, Tensor& result) override;

  /// The Jacobian of left·right with respect to the left (1) or the right (2) factor.
  static Jacobian productRule(int which, const Tensor& left, const Tensor& right);
  /// The same in the storage of `into`.
  static const Jacobian& productRule(int which, const Tensor& left, const Tensor& right, Jacobian& into);

 private:
  const Jacobian& differentiate(int index) override {
    return productRule(index, operand(1), operand(2), kept());
  }
};

/// Every element of a tensor of any shape to the power `pow`, which must not be 1.
class Power : public Operator {
 public:
  Power(Node base, double pow);
  void Caculate(const Values& values, Tensor& result) override;

 private:
  const Jacobian& differentiate(int index) override;

  double pow_;
};

Node operator+(const Node& a, const Node& b);
Node operator-(const Node& a, const Node& b);
Node operator*(const Node& a, const Node& b);

/// C++ gives `^` a lower precedence than `+`, `-` and `*`: `a - b ^ 2` is (a - b)². Write `a - (b ^ 2)`.
Node operator^(const Node& base, double pow);

}  // namespace kelsa::fitting
