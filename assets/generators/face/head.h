#pragma once

#include <array>

#include <glm/glm.hpp>

namespace kelsa::sitter {

using Point = glm::dvec3;

/// A place before the camera, which looks along -z with 60 degrees from top to bottom. Lengths are
/// centimetres.
struct Pose {
  Point position{};
  Point angles{};  ///< About x, y and z, in degrees: pitch, yaw and roll.

  /// Where a point of the posed thing shows in a picture of that size, in pixels from the top-left corner.
  [[nodiscard]] glm::dvec2 project(Point point, glm::dvec2 size) const;
};

/// The sitter at one moment. The head's frame starts between the eyes, with y up and z out of the face.
struct Head {
  /// `phase` runs from 0 to 1 over the sequence, whose end meets its start.
  explicit Head(double phase);

  Pose pose;
  Pose shoulders;
  double mouth = 0;  ///< From shut to wide open, 0 to 1.
  double lids = 1;   ///< From shut to open, 0 to 1.
  std::array<Point, 106> key_points{};
};

}  // namespace kelsa::sitter
