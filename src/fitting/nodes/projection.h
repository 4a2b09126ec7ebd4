#pragma once

#include "fitting/nodes/expression.h"

namespace kelsa::fitting {

/// A pinhole camera: N x 3 points in camera coordinates become the N x 2 image points
/// (fx·x/z + cx, fy·y/z + cy). A point of depth 0 has no finite image, so the solver rejects a step onto it.
class CameraVeiwProj : public Operator {
 public:
  CameraVeiwProj(double fx, double fy, double cx, double cy, Node points)
      : Operator({std::move(points)}), fx_(fx), fy_(fy), cx_(cx), cy_(cy) {}

  void Caculate(const Values& values, Tensor& result) override { project(values.at(0), result); }

  /// Projects points and remembers them.
  Tensor Proj(const Tensor& points);

  /// The 2N x 3N Jacobian at these points, or at those last projected.
  [[nodiscard]] Tensor DXYZ_Proj(const Tensor& points) const;
  [[nodiscard]] Tensor DXYZ_Proj() const { return DXYZ_Proj(input3d_); }

  /// The derivatives of one image point that are not zero: du/dx, dv/dy, du/dz and dv/dz.
  [[nodiscard]] double DXX(double /*x*/, double /*y*/, double z) const { return fx_ / z; }
  [[nodiscard]] double DYY(double /*x*/, double /*y*/, double z) const { return fy_ / z; }
  [[nodiscard]] double DXZ(double x, double /*y*/, double z) const { return -fx_ * x / (z * z); }
  [[nodiscard]] double DYZ(double /*x*/, double y, double z) const { return -fy_ * y / (z * z); }

  /// Writes a vector along the diagonal that starts at the given element.
  static void FillDiag(const Tensor& vector, int first_row, int first_column, Tensor& matrix);

 private:
  const Jacobian& differentiate(int index) override;
  void project(const Tensor& points, Tensor& image);
  void jacobianAt(const Tensor& points, Jacobian& jacobian) const;

  double fx_;
  double fy_;
  double cx_;
  double cy_;
  Tensor input3d_;
};

}  // namespace kelsa::fitting
