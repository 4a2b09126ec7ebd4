#include "desktop/vision/face_finder.h"

#include <cmath>
#include <stdexcept>

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/image_processing/shape_predictor.h>

namespace kelsa::desktop {
namespace {

using Image = dlib::array2d<std::uint8_t>;

// The search takes time by the pixel, and needs a face to be about 80 of them wide.
constexpr double kSearchPixels = 200'000;
constexpr int kSmallestFace = 40;
// Patterns in clothes and furniture score a little above zero; real faces score about one.
constexpr double kLeastConfidence = 0.3;

}  // namespace

struct FaceFinder::Models {
  dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
  dlib::shape_predictor predictor;
};

FaceFinder::FaceFinder() : models_(std::make_unique<Models>()) {
  try {
    dlib::deserialize(KELSA_LANDMARK_MODEL) >> models_->predictor;
  } catch (const dlib::serialization_error&) {
    throw std::runtime_error(KELSA_LANDMARK_MODEL ": cannot read the face-landmark model");
  }
}

FaceFinder::~FaceFinder() = default;

std::vector<Landmarks68> FaceFinder::find(GrayView image) {
  const double scale = std::min(1.0, std::sqrt(kSearchPixels / image.size.x / image.size.y));
  if (std::min(image.size.x, image.size.y) * scale < kSmallestFace) return {};
  Image full(image.size.y, image.size.x);
  std::copy_n(image.pixels, full.size(), full.begin());
  Image reduced(std::lround(full.nr() * scale), std::lround(full.nc() * scale));
  dlib::resize_image(full, reduced);

  std::vector<dlib::rect_detection> detections;
  models_->detector(reduced, detections, kLeastConfidence);
  std::vector<Landmarks68> faces;
  for (const dlib::rect_detection& detection : detections) {
    const auto shape = models_->predictor(full, dlib::scale_rect(detection.rect, 1 / scale));
    Landmarks68& points = faces.emplace_back();
    for (std::size_t i = 0; i < points.size(); ++i)
      points[i] = Vec2(shape.part(i).x(), shape.part(i).y()) + 0.5F;
  }
  return faces;
}

}  // namespace kelsa::desktop
