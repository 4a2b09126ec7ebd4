#include "desktop/vision/face_finder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/image_processing/shape_predictor.h>
#include <dlib/image_transforms/interpolation.h>

namespace kelsa::desktop {
namespace {

using Image = dlib::array2d<std::uint8_t>;

// The search takes time by the pixel, and needs a face to be about 80 of them wide.
constexpr double kSearchPixels = 200'000;
constexpr int kSmallestFace = 40;
// Patterns in clothes and furniture score a little above zero; real faces score about one.
constexpr double kLeastConfidence = 0.3;

// The model's fit starts from an upright face and does not reach one turned by much more than 25 degrees: it
// ends with the eye points below the eyes. So the face is fitted again in a copy that the eyes of the fit
// before turn upright, until they stay level. In the copy the box is this wide, so that the model's whole
// pixels cost small faces no accuracy, and the copy is larger by the margin, for the points outside the box.
constexpr double kBoxPixels = 300;
constexpr double kMargin = 1.5;
constexpr double kLevel = glm::radians(1.0);
constexpr int kMostFits = 4;
// A fit can also come out level while it is not on the face: it stops short of the face's turn. Turned
// further by a little, the copy shows the face nearer upright, well within the model's reach, so a fit on the
// face lands on the same points and a wrong one moves to the face. On a portrait turned by up to 40 degrees
// at 1 to 2 times its size in four places, 247 fits on the features moved by at most 0.04 of the distance
// between the outer eye corners, and 12 wrong ones (some on boxes round things that are not faces) by 0.08 or
// more, most by over 0.1.
constexpr double kProbeTurn = glm::radians(10.0);

double eyeLineAngle(const Landmarks68& points) {
  const Vec2 across = points[45] - points[36];  // Between the outer eye corners.
  return std::atan2(across.y, across.x);
}

// The model's points for the face in the box, fitted in a copy turned by `angle` radians.
Landmarks68 fit(const dlib::shape_predictor& predictor, const Image& image, const dlib::rectangle& box,
                double angle) {
  const long width = std::lround(kBoxPixels);
  const long height = std::lround(kBoxPixels * box.height() / box.width());
  const dlib::chip_details upright(
      dlib::centered_drect(dlib::dcenter(box), kMargin * box.width(), kMargin * box.height()),
      dlib::chip_dims(std::lround(kMargin * height), std::lround(kMargin * width)), angle);
  Image chip;
  dlib::extract_image_chip(image, upright, chip);
  const auto shape = predictor(chip, dlib::centered_rect(dlib::center(dlib::get_rect(chip)), width, height));
  const dlib::point_transform_affine to_image = dlib::inv(dlib::get_mapping_to_chip(upright));
  Landmarks68 points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const dlib::dpoint point = to_image(shape.part(i));
    points[i] = Vec2(point.x(), point.y()) + 0.5F;
  }
  return points;
}

// How far the points move when the copy is turned a little further, in distances between the outer eye
// corners.
float drift(const dlib::shape_predictor& predictor, const Image& image, const dlib::rectangle& box,
            const Landmarks68& points) {
  const double angle = eyeLineAngle(points);
  const Landmarks68 probe = fit(predictor, image, box, angle + std::copysign(kProbeTurn, angle));
  float most = 0;
  for (std::size_t i = 0; i < points.size(); ++i) most = std::max(most, glm::distance(points[i], probe[i]));
  return most / glm::distance(points[36], points[45]);
}

FaceFinder::Fit fitUpright(const dlib::shape_predictor& predictor, const Image& image,
                           const dlib::rectangle& box) {
  double angle = 0;
  Landmarks68 points = fit(predictor, image, box, angle);
  for (int i = 1; i < kMostFits && std::abs(eyeLineAngle(points) - angle) >= kLevel; ++i) {
    angle = eyeLineAngle(points);
    points = fit(predictor, image, box, angle);
  }
  return {points, drift(predictor, image, box, points)};
}

}  // namespace

const float FaceFinder::kMostDrift = 0.06F;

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
  std::vector<Landmarks68> faces;
  for (const Fit& fit : fits(image)) {
    if (fit.drift <= kMostDrift) faces.push_back(fit.points);
  }
  return faces;
}

std::vector<FaceFinder::Fit> FaceFinder::fits(GrayView image) {
  const double scale = std::min(1.0, std::sqrt(kSearchPixels / image.size.x / image.size.y));
  if (std::min(image.size.x, image.size.y) * scale < kSmallestFace) return {};
  Image full(image.size.y, image.size.x);
  std::copy_n(image.pixels, full.size(), full.begin());
  Image reduced(std::lround(full.nr() * scale), std::lround(full.nc() * scale));
  dlib::resize_image(full, reduced);

  std::vector<dlib::rect_detection> detections;
  models_->detector(reduced, detections, kLeastConfidence);
  std::vector<Fit> fits;
  fits.reserve(detections.size());
  for (const dlib::rect_detection& detection : detections)
    fits.push_back(fitUpright(models_->predictor, full, dlib::scale_rect(detection.rect, 1 / scale)));
  return fits;
}

}  // namespace kelsa::desktop
