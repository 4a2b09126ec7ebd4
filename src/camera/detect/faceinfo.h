#pragma once

#include <optional>
#include <span>
#include <vector>

#include "camera/coordinates.h"

namespace kelsa {

/// In degrees.
struct HeadAngles {
  double pitch = 0;
  double roll = 0;
  double yaw = 0;

  bool operator==(const HeadAngles&) const = default;
};

/// One tracked face. What is pushed is in pixels, what comes back is relative. Landmark ids count from 0;
/// docs/camera.md says where each lies. What its producer does not know stays empty.
class faceinfo {
 public:
  explicit faceinfo(IVec2 videosize) : size_(videosize) {}

  void PushKeypoint(double px, double py);
  void PushExtended(double px, double py) { extended_.push_back(toRelative(PixelPoint(px, py), size_)); }
  /// Pixel edges, which `rect` keeps in this order made relative, so that its top is the larger height.
  void PushRect(double left, double top, double right, double bottom);
  void PushRotation(double pitch, double roll, double yaw) { picthrollyaw_ = {pitch, roll, yaw}; }
  /// 1 for a visible key point, 0 for a hidden one.
  void PushBlocking(double value) { blocking_.push_back(value); }

  [[nodiscard]] std::optional<RelativePoint> GetKeypoint(int id) const;
  [[nodiscard]] std::optional<RelativePoint> GetExtended(int id) const;
  [[nodiscard]] std::optional<double> GetBlocking(int id) const;

  /// The stored lists: producers may fill them and effects may change them.
  [[nodiscard]] std::vector<RelativePoint>& GetKeypointArray() { return keypoint_; }
  [[nodiscard]] std::vector<PixelPoint>& GetPixelKeypointArray() { return pixel_keypoint_; }
  [[nodiscard]] std::vector<RelativePoint>& GetExtendedArray() { return extended_; }
  [[nodiscard]] std::vector<double>& GetBlockingArray() { return blocking_; }
  [[nodiscard]] const std::vector<RelativePoint>& GetKeypointArray() const { return keypoint_; }
  [[nodiscard]] const std::vector<PixelPoint>& GetPixelKeypointArray() const { return pixel_keypoint_; }

  /// Relative (left, top, right, bottom), as PushRect gave them.
  [[nodiscard]] const std::optional<RelativeRect>& GetRect() const { return rect_; }
  [[nodiscard]] const std::optional<HeadAngles>& GetRotation() const { return picthrollyaw_; }

  /// Overwrites the first relative key points; the pixel ones stay.
  void UpdateKeypoints(std::span<const RelativePoint> list);

  [[nodiscard]] PixelPoint toAbsoluteCoordinates(RelativePoint pair) const { return toPixels(pair, size_); }

 private:
  IVec2 size_;
  std::vector<RelativePoint> keypoint_;
  std::vector<PixelPoint> pixel_keypoint_;
  std::vector<RelativePoint> extended_;
  std::vector<double> blocking_;
  std::optional<RelativeRect> rect_;
  std::optional<HeadAngles> picthrollyaw_;
};

/// The faces of one frame, in person order.
using Faces = std::vector<faceinfo>;

}  // namespace kelsa
