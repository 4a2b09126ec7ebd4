#include "desktop/vision/face_shape.h"

#include <algorithm>
#include <cmath>

#include "camera/defined.h"
#include "camera/plain_face.h"

namespace kelsa::desktop {
namespace {

// Key points that are points of the model: `count` in a row, from `first` and from `model`.
struct Run {
  int first, model, count;
};

constexpr Run kCopied[] = {
    {33, 17, 10},  // brows
    {43, 27, 9},   // nose
    {52, 36, 12},  // eyes
    {84, 48, 20},  // mouth
};

// Halfway from b to c on the smooth curve through all four.
Vec2 curveMiddle(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  return (9.0F * (b + c) - a - d) / 16.0F;
}

void widenContour(const Landmarks68& model, KeyPoints& face) {
  constexpr int kLast = 16;
  for (int i = 0; i <= kLast; ++i) face[2 * i] = model[i];
  for (int i = 0; i < kLast; ++i) {
    const Vec2 before = i > 0 ? model[i - 1] : 2.0F * model[0] - model[1];
    const Vec2 after = i + 1 < kLast ? model[i + 2] : 2.0F * model[kLast] - model[kLast - 1];
    face[2 * i + 1] = curveMiddle(before, model[i], model[i + 1], after);
  }
}

void widenEyes(KeyPoints& face) {
  for (const Eye& eye : kEyes) {
    const auto rim = std::span(face).subspan(eye.left, 6);  // Clockwise from the left corner.
    face[eye.top] = curveMiddle(rim[0], rim[1], rim[2], rim[3]);
    face[eye.bottom] = curveMiddle(rim[3], rim[4], rim[5], rim[0]);
    face[eye.center] = face[eye.pupil] = (rim[0] + rim[3] + face[eye.top] + face[eye.bottom]) / 4.0F;
  }
}

// The model has the brows' upper edges only.
void widenBrows(KeyPoints& face) {
  const Vec2 across = face[kEyes[1].center] - face[kEyes[0].center];
  const Vec2 thickness = Vec2(-across.y, across.x) * 0.07F;
  for (int i = 0; i < 4; ++i) {
    face[64 + i] = face[34 + i] + thickness;
    face[68 + i] = face[38 + i] + thickness;
  }
}

// Each side has a point beside the bridge, one at the top of the wing and one at its widest.
void widenNose(KeyPoints& face) {
  for (const int side : {0, 1}) {
    const Vec2 inner_eye_corner = face[side == 0 ? kEyes[0].right : kEyes[1].left];
    const Vec2 nostril = face[side == 0 ? 47 : 51];
    const Vec2 outward = nostril - face[49];
    const Vec2 bridge = face[78 + side] = glm::mix(face[43], inner_eye_corner, 0.5F);
    face[80 + side] = glm::mix(bridge, nostril, 0.65F) + 0.2F * outward;
    face[82 + side] = glm::mix(bridge, nostril, 0.92F) + 0.4F * outward;
  }
}

float span(const KeyPoints& face, int from, int to) {
  return glm::distance(face[from], face[to]);
}

}  // namespace

KeyPoints widen(const Landmarks68& model) {
  KeyPoints face{};
  for (const Run& run : kCopied) std::copy_n(&model[run.model], run.count, &face[run.first]);
  widenContour(model, face);
  widenEyes(face);
  widenBrows(face);
  widenNose(face);
  return face;
}

void placePupils(KeyPoints& face, GrayView image) {
  for (const Eye& eye : kEyes) {
    const Vec2 center = face[eye.center];
    const Vec2 across = (face[eye.right] - face[eye.left]) / 2.0F;
    const Vec2 down = (face[eye.bottom] - face[eye.top]) / 2.0F;
    Vec2 sum(0.0F);
    float total = 0;
    constexpr int kSteps = 8;
    for (int row = -kSteps; row <= kSteps; ++row) {
      for (int column = -kSteps; column <= kSteps; ++column) {
        const Vec2 offset = Vec2(column, row) / float{kSteps};
        if (glm::length(offset) > 0.85F) continue;  // The lashes are dark too.
        const Vec2 point = center + offset.x * across + offset.y * down;
        const IVec2 pixel = glm::clamp(IVec2(point), IVec2(0), image.size - 1);
        const float weight = std::pow(1.0F - image.pixels[pixel.y * image.size.x + pixel.x] / 255.0F, 6.0F);
        sum += weight * point;
        total += weight;
      }
    }
    if (total > 0) face[eye.pupil] = sum / total;
  }
}

// The least-squares affine view of the plain face has the turned x and y axes for its rows. They are scaled
// and sheared by how this face differs from the plain one; the nearest rows that are orthonormal, (M Mᵀ)^-½
// M, are not, so a turn of the picture turns them, and the roll, by just that angle.
Vec3 headAngles(const KeyPoints& face) {
  Vec3 middle(0.0F);
  for (const PlainPoint& point : kPlainFace) middle += point.position / float{std::size(kPlainFace)};
  Mat3 spread(0.0F);
  Vec3 with_x(0.0F);
  Vec3 with_y(0.0F);
  for (const auto& [id, position] : kPlainFace) {
    const Vec3 offset = position - middle;
    spread += glm::outerProduct(offset, offset);
    with_x += offset * face[id].x;
    with_y -= offset * face[id].y;
  }
  const Vec3 x = glm::inverse(spread) * with_x;
  const Vec3 y = glm::inverse(spread) * with_y;
  const glm::mat2 gram(glm::dot(x, x), glm::dot(x, y), glm::dot(x, y), glm::dot(y, y));
  const float root_of_det = std::sqrt(glm::determinant(gram));
  const glm::mat2 root =
      (gram + glm::mat2(root_of_det)) / std::sqrt(gram[0][0] + gram[1][1] + 2 * root_of_det);
  const glm::mat2 unscale = glm::inverse(root);
  const Vec3 right = unscale[0][0] * x + unscale[0][1] * y;
  const Vec3 up = unscale[1][0] * x + unscale[1][1] * y;
  const Mat3 rotation = glm::transpose(Mat3(right, up, glm::cross(right, up)));
  const Vec3 angles = glm::degrees(glm::eulerAngles(glm::quat_cast(rotation)));
  return std::isfinite(angles.x + angles.y + angles.z) ? Vec3(angles.x, angles.z, angles.y) : Vec3(0.0F);
}

std::vector<int> expressions(const KeyPoints& face) {
  const auto is_closed = [&](const Eye& eye) {
    return span(face, eye.top, eye.bottom) < 0.2F * span(face, eye.left, eye.right);
  };
  std::vector<int> codes;
  if (std::ranges::all_of(kEyes, is_closed)) codes.push_back(static_cast<int>(defined::triggerType::Blink));
  // A smile that shows the teeth parts the lips by about half of this.
  if (span(face, 98, 102) > 0.3F * span(face, 84, 90))
    codes.push_back(static_cast<int>(defined::triggerType::OpenMouth));
  return codes;
}

Rect boundsOf(std::span<const Vec2> points) {
  Rect bounds{points.front(), points.front()};
  for (const Vec2 point : points) bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
  return bounds;
}

std::vector<Vec2> irisPoints(const KeyPoints& face) {
  constexpr float kIrisRadius = 0.21F;  // Of the eye's width, which varies little between people.
  std::vector<Vec2> points;
  for (const Eye& eye : kEyes) {
    const Vec2 center = face[eye.pupil];
    const Vec2 right = (face[eye.right] - face[eye.left]) * kIrisRadius;
    const Vec2 down(-right.y, right.x);
    points.insert(points.end(), {center, center + right, center + down, center - right, center - down});
  }
  return points;
}

}  // namespace kelsa::desktop
