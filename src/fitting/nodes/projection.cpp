/*
 * Projects points through a pinhole camera and differentiates the image points. Evaluation and
 * Proj share project, which also stores its points for the DXYZ_Proj that takes no argument. The
 * sparse rows of jacobianAt serve both the node's own Jacobian and the dense matrix for callers.
 */
#include "fitting/nodes/projection.h"

#include <array>

namespace kelsa::fitting {
namespace {

int pointCount(const Tensor& points) {
  points.shape().require({kAny, 3}, "CameraVeiwProj");
  return points.rows();
}

std::array<double, 3> pointAt(const Tensor& points, int index) {
  const auto point = points.values().subspan(3 * index, 3);
  return {point[0], point[1], point[2]};
}

}  // namespace

Tensor CameraVeiwProj::Proj(const Tensor& points) {
  Tensor image;
  project(points, image);
  return image;
}

Tensor CameraVeiwProj::DXYZ_Proj(const Tensor& points) const {
  // The number is just a start; jacobianAt turns the object into sparse rows.
  Jacobian jacobian = 1.0;
  jacobianAt(points, jacobian);
  return jacobian.matrix();
}

const Jacobian& CameraVeiwProj::differentiate(int index) {
  jacobianAt(operand(index), kept());
  return kept();
}

void CameraVeiwProj::project(const Tensor& points, Tensor& image) {
  const int count = pointCount(points);
  input3d_ = points;
  image.setShape({count, 2});
  for (int i = 0; i < count; ++i) {
    const auto [x, y, z] = pointAt(points, i);
    image.values()[2 * i] = fx_ * x / z + cx_;
    image.values()[2 * i + 1] = fy_ * y / z + cy_;
  }
}

void CameraVeiwProj::jacobianAt(const Tensor& points, Jacobian& jacobian) const {
  const int count = pointCount(points);
  SparseRows& rows = jacobian.becomeRows(3 * count);
  // Two rows per point, u then v. u does not depend on y, nor v on x, so each has two entries:
  // with fx = 500 the point (1, 2, 4) gives u the entries 125 and -31.25.
  for (int i = 0; i < count; ++i) {
    const auto [x, y, z] = pointAt(points, i);
    rows.add(3 * i, DXX(x, y, z));
    rows.add(3 * i + 2, DXZ(x, y, z));
    rows.endRow();
    rows.add(3 * i + 1, DYY(x, y, z));
    rows.add(3 * i + 2, DYZ(x, y, z));
    rows.endRow();
  }
}

void CameraVeiwProj::FillDiag(const Tensor& vector, int first_row, int first_column, Tensor& matrix) {
  // Elements off this diagonal keep their values.
  for (int i = 0; const double value : vector.values()) {
    matrix(first_row + i, first_column + i) = value;
    ++i;
  }
}

}  // namespace kelsa::fitting
