#pragma once

#include "fitting/nodes/expression.h"

// A rotation vector points along the axis, and its length is the angle in radians.

namespace kelsa::fitting {

/// The 3 x 3 matrix R of a rotation vector (three elements in any shape). R turns columns: p' = R·p.
class Rodrigues : public Operator {
 public:
  explicit Rodrigues(Node rotation) : Operator({std::move(rotation)}) {}
  void Caculate(const Values& values, Tensor& result) override;

  /// The rotation vector, of length 0 to π, of an orthonormal 3 x 3 matrix. A half turn has either sign.
  static Tensor Decompose(const Tensor& matrix);

 private:
  const Jacobian& differentiate(int index) override;
};

/// The N x 4 x 4 local transforms of joints from their N x 3 rotation vectors and N x 3 positions. There is
/// no Jacobian with respect to the positions.
class TransFormMat : public Operator {
 public:
  TransFormMat(Node rotations, Node positions) : Operator({std::move(rotations), std::move(positions)}) {}
  void Caculate(const Values& values, Tensor& result) override;

  /// Writes one 4 x 4 transform into a matrix, with its top left element at the given place.
  static void CaculateOne(const Tensor& rotation, const Tensor& position, int first_row, int first_column,
                          Tensor& target);

  /// The 9 x 3 Jacobian of one joint's rotation matrix. A target receives it too, spread over the rotation's
  /// rows of the 16 x 3 block that starts at the given place.
  static Tensor Drotone(const Tensor& rotation, int first_row = 1, int first_column = 1,
                        Tensor* target = nullptr);

 private:
  const Jacobian& differentiate(int index) override;
};

}  // namespace kelsa::fitting
