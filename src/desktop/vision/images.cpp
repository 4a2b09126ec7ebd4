#include "desktop/vision/images.h"

#include <opencv2/imgproc.hpp>

namespace kelsa::desktop {
namespace {

using engine::PixelFormat;
using engine::TextureStream;

// Over the stream's memory; of I420, the Y plane.
cv::Mat view(const TextureStream& image) {
  return {image.size.y, image.size.x, CV_8UC(image.channels()),
          const_cast<std::uint8_t*>(image.bytes.data())};
}

// Plane 1 or 2 of an I420 image.
cv::Mat chromaView(const TextureStream& image, int plane) {
  const IVec2 half = (image.size + 1) / 2;
  const std::size_t start = view(image).total() + static_cast<std::size_t>(plane - 1) * half.x * half.y;
  return {half.y, half.x, CV_8UC1, const_cast<std::uint8_t*>(&image.bytes[start])};
}

// BT.601 in video range. OpenCV's own I420 conversions refuse odd sizes.
const cv::Matx44f kRgbToYuv(0.257F, 0.504F, 0.098F, 16, -0.148F, -0.291F, 0.439F, 128, 0.439F, -0.368F,
                            -0.071F, 128, 0, 0, 0, 1);

cv::Mat transformed(const cv::Mat& image, const cv::Matx44f& matrix) {
  cv::Mat result;
  cv::transform(image, result, matrix.get_minor<3, 4>(0, 0));
  return result;
}

cv::Mat resized(const cv::Mat& image, cv::Size size) {
  cv::Mat result;
  cv::resize(image, result, size, 0, 0, cv::INTER_AREA);
  return result;
}

cv::Mat toRgb(const TextureStream& frame, IVec2 wanted) {
  const cv::Size size(wanted.x, wanted.y);
  std::vector<cv::Mat> planes;
  cv::split(resized(view(frame), size), planes);
  const bool is_yuv = frame.format == PixelFormat::I420;
  if (is_yuv) {
    for (const int plane : {1, 2}) planes.push_back(resized(chromaView(frame, plane), size));
  } else if (planes.size() < 3) {
    planes = {planes[0], planes[0], planes[0]};
  }
  cv::Mat image;
  cv::merge(planes.data(), 3, image);
  return is_yuv ? transformed(image, kRgbToYuv.inv()) : image;
}

// Paints GrabCut's labels around one face. Its own coordinates have their origin between the eyes, x along
// them and y towards the chin, in units of the distance between the eyes.
class Seeder {
 public:
  Seeder(cv::Mat& labels, const KeyPoints& face, Vec2 scale) : labels_(labels), face_(face), scale_(scale) {}

  void ellipse(Vec2 center, Vec2 radii, int label, int from_degrees = 0, int to_degrees = 360) const {
    std::vector<Vec2> outline;
    for (int degrees = from_degrees; degrees <= to_degrees; degrees += 10) {
      const float angle = glm::radians(static_cast<float>(degrees));
      outline.push_back(onHead(center + radii * Vec2(std::cos(angle), std::sin(angle))));
    }
    fill(outline, label);
  }

  // Hangs straight down from under the chin, however the head is tilted.
  void torso(float neck, float shoulders, float shoulder_drop, int label) const {
    const float unit = glm::length(across());
    const Vec2 chin = face_[kChin];
    const float bottom = static_cast<float>(labels_.rows) / scale_.y + unit;
    std::vector<Vec2> outline;
    for (const float side : {-unit, unit}) {
      outline.push_back(chin + Vec2(neck * side, -0.5F * unit));
      outline.push_back(chin + Vec2(shoulders * side, shoulder_drop * unit));
      outline.emplace_back(chin.x + shoulders * side, std::max(bottom, outline.back().y));
    }
    fill(outline, label);
  }

  void face(int label) const { fill({face_.begin(), face_.end()}, label); }

  // The mean colour around a place; nothing outside the picture.
  [[nodiscard]] std::optional<cv::Scalar> colorAt(const cv::Mat& rgb, Vec2 point) const {
    const Vec2 pixel = onHead(point) * scale_;
    const cv::Rect patch =
        cv::Rect(cvFloor(pixel.x) - 2, cvFloor(pixel.y) - 2, 5, 5) & cv::Rect({}, rgb.size());
    return patch.empty() ? std::nullopt : std::optional(cv::mean(rgb(patch)));
  }

 private:
  [[nodiscard]] Vec2 across() const { return face_[kEyes[1].center] - face_[kEyes[0].center]; }

  [[nodiscard]] Vec2 onHead(Vec2 point) const {
    const Vec2 origin = (face_[0] + face_[32] + face_[kEyes[0].center] + face_[kEyes[1].center]) / 4.0F;
    return origin + point.x * across() + point.y * Vec2(-across().y, across().x);
  }

  void fill(const std::vector<Vec2>& pixels, int label) const {
    std::vector<cv::Point> points;
    points.reserve(pixels.size());
    for (const Vec2 pixel : pixels)
      points.emplace_back(cvFloor(pixel.x * scale_.x), cvFloor(pixel.y * scale_.y));
    std::vector<cv::Point> hull;
    cv::convexHull(points, hull);
    cv::fillConvexPoly(labels_, hull, label);
  }

  cv::Mat& labels_;
  const KeyPoints& face_;
  Vec2 scale_;
};

// Each step is painted for all faces before the next, so that one person's doubt never covers another's face.
void seedUpperBody(const std::vector<Seeder>& persons) {
  for (const Seeder& person : persons) {
    person.ellipse({0.0F, -0.1F}, {2.2F, 2.6F}, cv::GC_PR_BGD);
    person.torso(2.2F, 4.6F, 0.6F, cv::GC_PR_BGD);
  }
  for (const Seeder& person : persons) {
    person.ellipse({0.0F, -0.1F}, {1.5F, 2.0F}, cv::GC_PR_FGD);
    person.torso(0.9F, 3.0F, 1.2F, cv::GC_PR_FGD);
  }
  for (const Seeder& person : persons) {
    person.ellipse({0.0F, 0.1F}, {1.0F, 1.6F}, cv::GC_FGD);
    person.torso(0.5F, 1.5F, 1.5F, cv::GC_FGD);
  }
}

// A place that is surely hair: the crown or, in a close-up that cuts it off, the highest place in view above
// the forehead. Nothing when that has the colour of the skin between the eyes.
std::optional<Vec2> sureHair(const Seeder& person, const cv::Mat& rgb) {
  constexpr double kSkinTolerance = 45;
  const auto skin = person.colorAt(rgb, {0.0F, -0.1F});
  if (!skin) return std::nullopt;
  for (const float height : {1.4F, 1.2F, 1.0F, 0.8F}) {
    const Vec2 place(0.0F, -height);
    if (const auto color = person.colorAt(rgb, place))
      return cv::norm(*color - *skin) > kSkinTolerance ? std::optional(place) : std::nullopt;
  }
  return std::nullopt;
}

void seedHair(const std::vector<Seeder>& persons, const cv::Mat& rgb) {
  for (const Seeder& person : persons) person.ellipse({0.0F, 0.0F}, {2.2F, 2.7F}, cv::GC_PR_BGD);
  for (const Seeder& person : persons) {
    const std::optional<Vec2> hair = sureHair(person, rgb);
    if (!hair) continue;
    person.ellipse({0.0F, -0.1F}, {1.7F, 2.1F}, cv::GC_PR_FGD, 170, 370);
    person.ellipse(*hair, {0.6F, 0.15F}, cv::GC_FGD);
  }
  for (const Seeder& person : persons) {
    person.face(cv::GC_BGD);
    person.torso(1.2F, 2.2F, 0.5F, cv::GC_BGD);
  }
}

// Both labels of the foreground are odd.
cv::Mat foreground(const cv::Mat& labels) {
  return (labels & 1) * 255;
}

void refine(const cv::Mat& rgb, cv::Mat& labels) {
  constexpr int kFewestSamples = 16;
  constexpr int kIterations = 3;
  const int inside = cv::countNonZero(foreground(labels));
  if (std::min(inside, static_cast<int>(labels.total()) - inside) < kFewestSamples) return;
  cv::setRNGSeed(1);  // It starts from random clusters, and a still picture must not flicker.
  cv::Mat background_model;
  cv::Mat foreground_model;
  cv::grabCut(rgb, labels, {}, background_model, foreground_model, kIterations, cv::GC_INIT_WITH_MASK);
}

}  // namespace

TextureStream toGray(const TextureStream& frame) {
  TextureStream gray(frame.size, PixelFormat::L8);
  if (frame.channels() >= 3) {
    cv::cvtColor(view(frame), view(gray), cv::COLOR_RGB2GRAY);
  } else {
    cv::extractChannel(view(frame), view(gray), 0);
  }
  return gray;
}

TextureStream toI420(const TextureStream& frame) {
  std::vector<cv::Mat> planes;
  cv::split(transformed(toRgb(frame, frame.size), kRgbToYuv), planes);
  TextureStream image(frame.size, PixelFormat::I420);
  planes[0].copyTo(view(image));
  for (const int plane : {1, 2}) {
    const cv::Mat chroma = chromaView(image, plane);
    resized(planes[plane], chroma.size()).copyTo(chroma);
  }
  return image;
}

TextureStream estimateMask(BodyPart part, const TextureStream& frame, std::span<const KeyPoints> faces,
                           IVec2 mask_size) {
  TextureStream mask(mask_size, PixelFormat::L8);
  if (faces.empty()) return mask;
  cv::Mat labels(mask_size.y, mask_size.x, CV_8UC1, cv::Scalar(cv::GC_BGD));
  std::vector<Seeder> persons;
  for (const KeyPoints& face : faces) persons.emplace_back(labels, face, Vec2(mask_size) / Vec2(frame.size));
  const cv::Mat rgb = toRgb(frame, mask_size);
  part == BodyPart::Hair ? seedHair(persons, rgb) : seedUpperBody(persons);
  refine(rgb, labels);
  cv::Mat solid;
  cv::medianBlur(foreground(labels), solid, 3);
  cv::GaussianBlur(solid, view(mask), {3, 3}, 0);
  return mask;
}

std::vector<Rect> regionBoxes(const TextureStream& mask) {
  std::vector<std::vector<cv::Point>> outlines;
  cv::findContours(view(mask) > 127, outlines, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<Rect> boxes;
  for (const auto& outline : outlines) {
    const cv::Rect box = cv::boundingRect(outline);
    boxes.push_back({Vec2(box.x, box.y), Vec2(box.br().x, box.br().y)});
  }
  return boxes;
}

}  // namespace kelsa::desktop
