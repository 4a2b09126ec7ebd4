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
  void PushExtended(double px, double py) { extended_.push_back(toRelative(FramePoint(px, py), size_)); }
  void PushRect(double left, double top, double right, double bottom);
  void PushRotation(double pitch, double roll, double yaw) { picthrollyaw_ = {pitch, roll, yaw}; }
  /// 1 for a visible key point, 0 for a hidden one.
  void PushBlocking(double value) { blocking_.push_back(value); }

  [[nodiscard]] std::optional<FramePoint> GetKeypoint(int id) const;
  [[nodiscard]] std::optional<FramePoint> GetExtended(int id) const;
  [[nodiscard]] std::optional<double> GetBlocking(int id) const;

  /// The stored lists: producers may fill them and effects may change them.
  [[nodiscard]] std::vector<FramePoint>& GetKeypointArray() { return keypoint_; }
  [[nodiscard]] std::vector<FramePoint>& GetPixelKeypointArray() { return pixel_keypoint_; }
  [[nodiscard]] std::vector<FramePoint>& GetExtendedArray() { return extended_; }
  [[nodiscard]] std::vector<double>& GetBlockingArray() { return blocking_; }
  [[nodiscard]] const std::vector<FramePoint>& GetKeypointArray() const { return keypoint_; }
  [[nodiscard]] const std::vector<FramePoint>& GetPixelKeypointArray() const { return pixel_keypoint_; }

  [[nodiscard]] const std::optional<FrameRect>& GetRect() const { return rect_; }
  [[nodiscard]] const std::optional<HeadAngles>& GetRotation() const { return picthrollyaw_; }

  /// Overwrites the first relative key points; the pixel ones stay.
  void UpdateKeypoints(std::span<const FramePoint> list);

  [[nodiscard]] FramePoint toAbsoluteCoordinates(FramePoint pair) const { return toPixels(pair, size_); }

 private:
  IVec2 size_;
  std::vector<FramePoint> keypoint_;
  std::vector<FramePoint> pixel_keypoint_;
  std::vector<FramePoint> extended_;
  std::vector<double> blocking_;
  std::optional<FrameRect> rect_;
  std::optional<HeadAngles> picthrollyaw_;
};

/// The faces of one frame, in person order.
using Faces = std::vector<faceinfo>;

}  // namespace kelsa
