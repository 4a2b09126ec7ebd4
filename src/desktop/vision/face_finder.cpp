#include "desktop/vision/face_finder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <dlib/image_processing/frontal_face_detector.h>
#include <dlib/image_processing/shape_predictor.h>
#include <dlib/image_transforms/interpolation.h>
#include <opencv2/imgproc.hpp>

namespace kelsa::desktop {
namespace {

using Image = dlib::array2d<std::uint8_t>;

// The search takes time by the pixel, and needs a face to be about 80 of them wide.
constexpr double kSearchPixels = 200'000;
constexpr int kSmallestFace = 40;
// Patterns in clothes and furniture score a little above zero; real faces score about one.
constexpr double kLeastConfidence = 0.3;

// The model's fit starts from an upright face and does not reach one turned by much more than 25 degrees: it
// ends with the eye points below the eyes. So unless the first fit is near level and holds (below), the face
// is fitted again in a copy that the eyes of the fit before turn upright, until they stay level. In the copy
// the box is this wide, so that the model's whole pixels cost small faces no accuracy, and the copy is larger
// by the margin, for the points outside the box. Each fit costs about 5 ms, most of it in reading the model's
// trees.
constexpr double kBoxPixels = 300;
constexpr double kMargin = 1.5;
constexpr double kNearLevel = glm::radians(5.0);
constexpr double kLevel = glm::radians(1.0);
constexpr int kMostFits = 4;
// A fit can also come out level while it is not on the face: it stops short of the face's turn. Turned
// further by a little, the copy shows the face nearer upright, well within the model's reach, so a fit on the
// face lands on the same points and a wrong one moves to the face. The drift is the mean move of the inner
// points (the jaw's outline moves most, on faces too), in distances between the outer eye corners. On the
// photographs of faces in ./test faces, turned and scaled, 468 of 476 fits on the features drift 0.004 to
// 0.04 and 8 on small faces up to 0.1; wrong ones, and boxes round things that are not faces, from 0.02. So a
// fit that drifts more than kSteady holds only when it also holds turned the other way and the detector,
// which finds upright faces, sees one in the copy turned level: the wrong ones score below 0.7 there. A fit
// that stops short near level may be turned further the wrong way, which takes the face only further out of
// reach, and drift up to 0.037 (the astronaut at 1.25 times turned 31 degrees); turned the other way it moves
// onto the face. So one that drifts more than kSure, twice the median of fits on faces, must not move by more
// than kSteadyOtherWay turned the other way: there the 128 fits of ./test faces that drift 0.02 to 0.04 move
// at most 0.11, the astronaut's that stop short 0.24 and 0.26, and the detector scores those up to 1.06.
constexpr double kProbeTurn = glm::radians(10.0);
constexpr std::size_t kFirstInner = 17;
constexpr float kSure = 0.02F;
constexpr float kSteady = 0.04F;
constexpr float kSteadyOtherWay = 0.15F;
constexpr float kMostDrift = 0.1F;
constexpr double kLeastUprightScore = 0.7;
// The detector's window, and the margin round it of the copy that it looks at.
constexpr double kWindowPixels = 80;
constexpr double kWindowMargin = 1.5;

double eyeLineAngle(const Landmarks68& points) {
  const Vec2 across = points[45] - points[36];  // Between the outer eye corners.
  return std::atan2(across.y, across.x);
}

cv::Mat view(const Image& image) {
  return {static_cast<int>(image.nr()), static_cast<int>(image.nc()), CV_8UC1,
          const_cast<void*>(dlib::image_data(image)), static_cast<std::size_t>(dlib::width_step(image))};
}

// A copy of the box turned by `angle` radians, `margin` times its size, whose box is `pixels` wide.
Image turnedCopy(const Image& image, const dlib::rectangle& box, double angle, double margin, double pixels,
                 int border) {
  const dlib::chip_details details(
      dlib::centered_drect(dlib::dcenter(box), margin * box.width(), margin * box.height()),
      dlib::chip_dims(std::lround(margin * pixels * box.height() / box.width()),
                      std::lround(margin * pixels)),
      angle);
  const dlib::point_transform_affine to_copy = dlib::get_mapping_to_chip(details);
  const auto& m = to_copy.get_m();
  const auto& b = to_copy.get_b();
  Image copy(details.rows, details.cols);
  // OpenCV's warp is many times faster than dlib's.
  cv::warpAffine(view(image), view(copy), cv::Matx23d(m(0, 0), m(0, 1), b(0), m(1, 0), m(1, 1), b(1)),
                 view(copy).size(), cv::INTER_LINEAR, border);
  return copy;
}

// The model's points for the face in the box, fitted in a copy turned by `angle` radians.
Landmarks68 fit(const dlib::shape_predictor& predictor, const Image& image, const dlib::rectangle& box,
                double angle) {
  const Image copy = turnedCopy(image, box, angle, kMargin, kBoxPixels, cv::BORDER_CONSTANT);
  const long width = std::lround(kBoxPixels);
  const long height = std::lround(kBoxPixels * box.height() / box.width());
  const auto shape = predictor(copy, dlib::centered_rect(dlib::center(dlib::get_rect(copy)), width, height));
  const dlib::chip_details details(
      dlib::centered_drect(dlib::dcenter(box), kMargin * box.width(), kMargin * box.height()),
      dlib::chip_dims(copy.nr(), copy.nc()), angle);
  const dlib::point_transform_affine to_image = dlib::inv(dlib::get_mapping_to_chip(details));
  Landmarks68 points;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const dlib::dpoint point = to_image(shape.part(i));
    points[i] = Vec2(point.x(), point.y()) + 0.5F;
  }
  return points;
}

// How far the inner points move when the copy is turned by `turn` more.
float drift(const dlib::shape_predictor& predictor, const Image& image, const dlib::rectangle& box,
            const Landmarks68& points, double turn) {
  const Landmarks68 probe = fit(predictor, image, box, eyeLineAngle(points) + turn);
  float sum = 0;
  for (std::size_t i = kFirstInner; i < points.size(); ++i) sum += glm::distance(points[i], probe[i]);
  return sum / static_cast<float>(points.size() - kFirstInner) / glm::distance(points[36], points[45]);
}

// The detector's best score in a copy of the box that the fit's eyes turn level.
double uprightScore(dlib::frontal_face_detector& detector, const Image& image, const dlib::rectangle& box,
                    const Landmarks68& points) {
  const Image copy =
      turnedCopy(image, box, eyeLineAngle(points), kWindowMargin, kWindowPixels, cv::BORDER_REPLICATE);
  std::vector<dlib::rect_detection> found;
  detector(copy, found, -1);
  double best = -1;
  for (const dlib::rect_detection& detection : found) best = std::max(best, detection.detection_confidence);
  return best;
}

// A fit of the face in the box that its eyes turn level, and how far it drifts when turned `further` radians.
struct Settled {
  Landmarks68 points;
  float moved;
  double further;
};

Settled settle(const dlib::shape_predictor& predictor, const Image& image, const dlib::rectangle& box,
               Landmarks68 points) {
  double angle = 0;
  for (int i = 1; i < kMostFits && std::abs(eyeLineAngle(points) - angle) >= kLevel; ++i) {
    angle = eyeLineAngle(points);
    points = fit(predictor, image, box, angle);
  }
  const double further = std::copysign(kProbeTurn, eyeLineAngle(points));
  return {points, drift(predictor, image, box, points, further), further};
}

// Whether a fit that drifts `moved` when turned `further` radians holds on the face's features.
bool holds(dlib::frontal_face_detector& detector, const dlib::shape_predictor& predictor, const Image& image,
           const dlib::rectangle& box, const Landmarks68& points, float moved, double further) {
  if (moved <= kSure) return true;
  if (moved > kMostDrift) return false;
  const float other = drift(predictor, image, box, points, -further);
  if (moved <= kSteady) return other <= kSteadyOtherWay;
  return other <= kMostDrift && uprightScore(detector, image, box, points) >= kLeastUprightScore;
}

FaceFinder::Fit fitUpright(dlib::frontal_face_detector& detector, const dlib::shape_predictor& predictor,
                           const Image& image, const dlib::rectangle& box) {
  const Landmarks68 first = fit(predictor, image, box, 0);
  // A face near upright is most often within the model's reach as it is.
  if (std::abs(eyeLineAngle(first)) < kNearLevel) {
    const double further = std::copysign(kProbeTurn, eyeLineAngle(first));
    if (const float moved = drift(predictor, image, box, first, further);
        moved <= kSteady && holds(detector, predictor, image, box, first, moved, further))
      return {first, moved, true};
  }
  const auto [points, moved, further] = settle(predictor, image, box, first);
  return {points, moved, holds(detector, predictor, image, box, points, moved, further)};
}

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
  std::vector<Landmarks68> faces;
  for (const Fit& fit : fits(image)) {
    if (fit.holds) faces.push_back(fit.points);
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
    fits.push_back(
        fitUpright(models_->detector, models_->predictor, full, dlib::scale_rect(detection.rect, 1 / scale)));
  return fits;
}

}  // namespace kelsa::desktop
