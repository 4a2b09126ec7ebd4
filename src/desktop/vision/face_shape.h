#pragma once

#include <span>

#include "desktop/vision/face_finder.h"
#include "host/vision.h"

// Geometry on a face's key points, in pixels. docs/camera.md gives the numbering and the signs of the angles.
namespace kelsa::desktop {

using KeyPoints = std::array<Vec2, host::kFaceKeyPoints>;

/// The key points of one eye.
struct Eye {
  int left, right, top, bottom, center, pupil;
};

/// As they lie in the picture, the left one first.
inline constexpr Eye kEyes[] = {{52, 55, 72, 73, 74, 104}, {58, 61, 75, 76, 77, 105}};
inline constexpr int kChin = 16;

/// Interpolates the points that the model lacks. The pupils start at the eyes' centres.
[[nodiscard]] KeyPoints widen(const Landmarks68& model);

/// Moves each pupil to the darkest place between its lids.
void placePupils(KeyPoints& face, GrayView image);

/// Pitch, roll and yaw in degrees.
[[nodiscard]] Vec3 headAngles(const KeyPoints& face);

/// The trigger types that show in a single frame: closed eyes and an open mouth.
[[nodiscard]] std::vector<int> expressions(const KeyPoints& face);

[[nodiscard]] Rect boundsOf(std::span<const Vec2> points);

/// For each eye the centre of the iris, then its right, lowest, left and highest point.
[[nodiscard]] std::vector<Vec2> irisPoints(const KeyPoints& face);

}  // namespace kelsa::desktop
