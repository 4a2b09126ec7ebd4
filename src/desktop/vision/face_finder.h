#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::desktop {

/// A view of gray pixels in tightly packed rows.
struct GrayView {
  const std::uint8_t* pixels;
  IVec2 size;
};

/// In the numbering of dlib's model; a pixel's centre lies at half coordinates.
using Landmarks68 = std::array<Vec2, 68>;

/// dlib's frontal face detector and its 68-point model.
class FaceFinder {
 public:
  /// Takes about a second. Throws std::runtime_error when the model cannot be read.
  FaceFinder();
  ~FaceFinder();

  /// The surest first. Faces are looked for in a reduced copy, but the points are placed on the image itself.
  /// A face whose points do not hold on its features, as when it is tilted beyond the model's reach, is left
  /// out.
  [[nodiscard]] std::vector<Landmarks68> find(GrayView image);

  /// A fit, how far its inner points move when the face is fitted again turned a little further (in distances
  /// between the outer eye corners), and whether it holds on the face's features, as `find` judges it.
  struct Fit {
    Landmarks68 points;
    float drift;
    bool holds;
  };
  /// Every face the search finds, also those that `find` leaves out.
  [[nodiscard]] std::vector<Fit> fits(GrayView image);

 private:
  struct Models;
  std::unique_ptr<Models> models_;
};

}  // namespace kelsa::desktop
