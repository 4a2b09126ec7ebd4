/*
 * Turns rotation vectors into matrices with Rodrigues' formula and differentiates them by the
 * vector. RotationTerms derives the shared terms from one vector, and both nodes and the static
 * writers get their matrices and 9 x 3 Jacobians from it. Decompose goes the other way, from
 * matrix to vector. Angles up to kSmallAngle take their own path, with a zero axis and the
 * derivative at the identity, so nothing is divided by a vanishing angle.
 */
#include "fitting/nodes/rotation.h"

#include <cmath>
#include <cstdlib>

#include <Eigen/Geometry>

#include "fitting/tensor/eigen_view.h"

namespace kelsa::fitting {
namespace {

using Eigen::Vector3d;
using Matrix3 = Eigen::Matrix<double, 3, 3, Eigen::RowMajor>;
/// The nine elements of a rotation matrix, row-major, by the three of its vector.
using RotationJacobian = Eigen::Matrix<double, 9, 3, Eigen::RowMajor>;

/// Up to this angle a rotation has no usable axis.
constexpr double kSmallAngle = 1e-5;

// The matrix that maps a vector v to the cross product u × v.
Matrix3 crossMatrix(const Vector3d& u) {
  return Matrix3{{0.0, -u.z(), u.y()}, {u.z(), 0.0, -u.x()}, {-u.y(), u.x(), 0.0}};
}

struct RotationTerms {
  explicit RotationTerms(const Vector3d& rotation)
      : theta(rotation.norm()),
        itheta(isSmall() ? 0.0 : 1.0 / theta),
        c(std::cos(theta)),
        s(std::sin(theta)),
        c1(1.0 - c),
        u(rotation * itheta),
        rrt(u * u.transpose()),
        r_x(crossMatrix(u)) {}

  [[nodiscard]] bool isSmall() const { return theta <= kSmallAngle; }
  // A quarter turn about z has c = 0, s = 1 and c1 = 1, and takes the x axis to the y axis. For a
  // small angle u is zero, so only c times the identity is left.
  [[nodiscard]] Matrix3 matrix() const { return c * Matrix3::Identity() + c1 * rrt + s * r_x; }

  /// The derivative of the matrix by one component of the rotation vector.
  [[nodiscard]] Matrix3 partial(int component) const {
    const Vector3d unit = Vector3d::Unit(component);
    if (isSmall()) return crossMatrix(unit);
    // The axis changes by (unit - u[component]·u) / θ. The part along u is folded into this sum,
    // which is why its factors contain -2·c1/θ and -s/θ; the part along the unit vector is added
    // in the return statement.
    Matrix3 sum = (s - 2.0 * c1 * itheta) * rrt + (c - s * itheta) * r_x;
    // From the derivative of cos θ times the identity, which touches the diagonal alone.
    sum.diagonal().array() -= s;
    const Matrix3 half_d_rrt = unit * u.transpose();
    const Matrix3 d_rrt = half_d_rrt + half_d_rrt.transpose();
    return u[component] * sum + c1 * itheta * d_rrt + s * itheta * crossMatrix(unit);
  }

  [[nodiscard]] RotationJacobian jacobian() const {
    RotationJacobian result;
    // The partial matrix is row-major, so its numbers read in sequence are column i of the
    // Jacobian.
    for (int i = 0; i < 3; ++i) result.col(i) = Eigen::Matrix<double, 9, 1>(partial(i).data());
    return result;
  }

  // The constructor computes each field from those declared before it: isSmall() reads theta while
  // itheta is set, and u needs itheta. Keep this order, since fields are initialized in order of
  // declaration.
  double theta;
  double itheta;
  double c;
  double s;
  double c1;
  Vector3d u;
  Matrix3 rrt;
  Matrix3 r_x;
};

Vector3d threeOf(const Tensor& tensor, std::string_view who) {
  if (tensor.count() != 3) throwMisfit(who, tensor.shape(), {3});
  return Vector3d(tensor.values().data());
}

int jointCount(const Tensor& rotations) {
  rotations.shape().require({kAny, 3}, "TransFormMat rotations");
  return rotations.rows();
}

/// Row `index`, from 0, of an N x 3 matrix.
Vector3d rowOf(const Tensor& matrix, int index) {
  return Vector3d(&matrix.values()[3 * index]);
}

// Copies numbers in storage order, so a matrix type passed here has to be row-major like the
// tensors; a column vector fits either way.
template <class Fixed>
Tensor copyOf(const Fixed& matrix) {
  return Tensor::fromValues({Fixed::RowsAtCompileTime, Fixed::ColsAtCompileTime},
                            {matrix.data(), matrix.data() + matrix.size()});
}

void writeTransform(const Vector3d& rotation, const Vector3d& position, double* sixteen) {
  Eigen::Map<Eigen::Matrix<double, 4, 4, Eigen::RowMajor>> transform(sixteen);
  // Supplies the last row 0, 0, 0, 1; the two corners below overwrite the rest.
  transform.setIdentity();
  transform.topLeftCorner<3, 3>() = RotationTerms(rotation).matrix();
  transform.topRightCorner<3, 1>() = position;
}

}  // namespace

void Rodrigues::Caculate(const Values& values, Tensor& result) {
  const RotationTerms terms(threeOf(values.at(0), "Rodrigues"));
  result.setShape({3, 3});
  Eigen::Map<Matrix3> matrix(result.values().data());
  // Writes the exact identity, where matrix() would put cos θ on the diagonal.
  if (terms.isSmall()) {
    matrix.setIdentity();
  } else {
    matrix = terms.matrix();
  }
}

const Jacobian& Rodrigues::differentiate(int index) {
  const RotationTerms terms(threeOf(operand(index), "rotation"));
  Tensor& jacobian = kept().becomeMatrix({9, 3});
  Eigen::Map<RotationJacobian>(jacobian.values().data()) = terms.jacobian();
  return kept();
}

Tensor Rodrigues::Decompose(const Tensor& matrix) {
  matrix.shape().require({3, 3}, "Decompose");
  // Eigen goes through a quaternion, which keeps the axis of a half turn and needs no acos of the trace.
  const Eigen::AngleAxisd turn{Matrix3(matrix.values().data())};
  // For the identity the angle is 0, so the result is the zero vector whatever axis Eigen reports.
  return copyOf(Vector3d(turn.angle() * turn.axis())).flattened();
}

void TransFormMat::Caculate(const Values& values, Tensor& result) {
  const Tensor& rotations = values.at(0);
  const Tensor& positions = values.at(1);
  const int joints = jointCount(rotations);
  positions.shape().require({joints, 3}, "TransFormMat positions");
  result.setShape({joints, 4, 4});
  for (int i = 0; i < joints; ++i) {
    writeTransform(rowOf(rotations, i), rowOf(positions, i), &result.values()[16 * i]);
  }
}

const Jacobian& TransFormMat::differentiate(int index) {
  if (index != 1) throw Error("TransFormMat has no Jacobian with respect to the positions");
  const Tensor& rotations = operand(1);
  const int joints = jointCount(rotations);
  SparseRows& rows = kept().becomeRows(3 * joints);
  for (int joint = 0; joint < joints; ++joint) {
    const RotationJacobian block = RotationTerms(rowOf(rotations, joint)).jacobian();
    for (int element = 0; element < 16; ++element) {
      const auto [row, column] = std::div(element, 4);
      // Element 6 is row 1, column 2 of the transform and takes row 5 of the block. The
      // translation column and the last row do not depend on the rotation, yet they still end an
      // empty row, so each joint keeps its 16 rows.
      if (row < 3 && column < 3) {
        // A joint's transform depends on its own three rotation numbers alone, hence the offset 3
        // * joint.
        for (int i = 0; i < 3; ++i) rows.add(3 * joint + i, block(3 * row + column, i));
      }
      rows.endRow();
    }
  }
  return kept();
}

void TransFormMat::CaculateOne(const Tensor& rotation, const Tensor& position, int first_row,
                               int first_column, Tensor& target) {
  Tensor transform({4, 4});
  writeTransform(threeOf(rotation, "rotation"), threeOf(position, "position"), transform.values().data());
  target.setBlock(first_row, first_column, transform);
}

Tensor TransFormMat::Drotone(const Tensor& rotation, int first_row, int first_column, Tensor* target) {
  Tensor block = copyOf(RotationTerms(threeOf(rotation, "rotation")).jacobian());
  // A null target skips the loop. From first_row 1, the Jacobian's rows 1 to 3, 4 to 6 and 7 to 9
  // go to the target's rows 1 to 3, 5 to 7 and 9 to 11; the rows of the translation and of the
  // last transform row are left as they are.
  for (int row = 0; target && row < 3; ++row) {
    target->setBlock(first_row + 4 * row, first_column, block.slice(1, 3 * row + 1, 3));
  }
  return block;
}

}  // namespace kelsa::fitting
