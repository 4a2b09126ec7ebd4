/*
 * Computes the sitter's pose, mouth, lids and key points for one phase of the sequence, and
 * projects points of a posed thing into a picture. The table holds the face at rest as left
 * halves. The constructor derives the mouth and the lids from the phase, shifts the table's points
 * by them and mirrors each one. Only project applies the pose, so the key points stay in the
 * head's own frame.
 */
#include "head.h"

#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace kelsa::sitter {
namespace {

enum class Moves { Never, WithJaw, WithLip, WithLid };

// A key point in the picture's left half and its mirror image.
struct Pair {
  // Indices into key_points. Together the pairs fill all 106 entries; one left out would stay at
  // the origin. On the midline both are the same index and x is 0.
  int left, right;
  Point position;
  Moves moves = Moves::Never;
  // How much of the full movement the point makes. A negative share moves it up, as on the inner
  // edge of the upper lip.
  double share = 1;
};

using enum Moves;

// clang-format off
constexpr Pair kPairs[] = {
    // The contour, from the ear to the chin.
    {0, 32, {-7.35, 0.2, -6.8}}, {1, 31, {-7.3, -1.0, -6.7}}, {2, 30, {-7.2, -2.2, -6.5}},
    {3, 29, {-7.08, -3.2, -6.3}}, {4, 28, {-6.9, -4.2, -6.0}},
    {5, 27, {-6.65, -5.15, -5.63}, WithJaw, 0.1}, {6, 26, {-6.32, -6.08, -5.2}, WithJaw, 0.2},
    {7, 25, {-5.9, -6.93, -4.68}, WithJaw, 0.3}, {8, 24, {-5.38, -7.7, -4.1}, WithJaw, 0.45},
    {9, 23, {-4.8, -8.38, -3.45}, WithJaw, 0.58}, {10, 22, {-4.16, -8.98, -2.8}, WithJaw, 0.7},
    {11, 21, {-3.5, -9.5, -2.13}, WithJaw, 0.8}, {12, 20, {-2.82, -9.95, -1.5}, WithJaw, 0.88},
    {13, 19, {-2.14, -10.3, -0.95}, WithJaw, 0.94}, {14, 18, {-1.45, -10.56, -0.53}, WithJaw, 0.98},
    {15, 17, {-0.73, -10.71, -0.28}, WithJaw}, {16, 16, {0, -10.76, -0.2}, WithJaw},
    // The brow's upper and lower edge.
    {33, 42, {-5.3, 1.6, -1.5}}, {34, 41, {-4.5, 2.25, -0.7}}, {35, 40, {-3.5, 2.5, -0.1}},
    {36, 39, {-2.4, 2.42, 0.3}}, {37, 38, {-1.4, 2.15, 0.5}},
    {64, 71, {-4.45, 1.95, -0.7}}, {65, 70, {-3.5, 2.08, -0.1}}, {66, 69, {-2.4, 1.95, 0.3}},
    {67, 68, {-1.4, 1.72, 0.5}},
    // The nose.
    {43, 43, {0, 0.2, 0.8}}, {44, 44, {0, -0.95, 1.3}}, {45, 45, {0, -2.1, 1.95}}, {46, 46, {0, -3.2, 2.6}},
    {47, 51, {-1.05, -4.2, 1.0}}, {48, 50, {-0.55, -4.3, 1.35}}, {49, 49, {0, -4.5, 1.5}},
    {78, 79, {-0.8, 0, 0.1}}, {80, 81, {-1.1, -3.0, 0.8}}, {82, 83, {-1.45, -3.8, 0.6}},
    // The eye.
    {52, 61, {-4.5, 0, -1.0}}, {55, 58, {-1.7, -0.15, -0.4}},
    {53, 60, {-3.9, 0.62, -0.5}, WithLid, 0.95}, {72, 75, {-3.1, 0.82, -0.25}, WithLid, 1.27},
    {54, 59, {-2.25, 0.54, -0.25}, WithLid, 0.9},
    {56, 63, {-2.35, -0.46, -0.3}}, {73, 76, {-3.15, -0.58, -0.3}}, {57, 62, {-3.9, -0.42, -0.55}},
    {74, 77, {-3.1, 0.1, -0.3}}, {104, 105, {-3.05, 0.14, -0.3}},
    // The lips' outer and inner edge.
    {84, 90, {-2.6, -6.3, 0}, WithLip, 0.12}, {85, 89, {-1.5, -6.12, 0.8}}, {86, 88, {-0.55, -5.92, 1.25}},
    {87, 87, {0, -6.05, 1.3}}, {95, 91, {-1.8, -7.2, 0.6}, WithLip, 0.75},
    {94, 92, {-0.9, -7.66, 1.0}, WithLip, 0.95}, {93, 93, {0, -7.76, 1.1}, WithLip},
    {96, 100, {-2.4, -6.37, 0.05}, WithLip, 0.12}, {97, 99, {-1.1, -6.68, 0.85}, WithLip, -0.08},
    {98, 98, {0, -6.8, 1.05}, WithLip, -0.1}, {103, 101, {-1.3, -6.66, 0.75}, WithLip, 0.92},
    {102, 102, {0, -6.83, 1.05}, WithLip, 1.05},
};
// clang-format on

// Rises from 0 to 1, stays, and falls again.
double pulse(double phase, double begin, double end, double ramp) {
  // Reaches 1 only if the two ramps fit between begin and end. The blink, from 0.2 to 0.266 with
  // ramps of 0.033, just touches 1 at 0.233 and falls at once.
  return glm::smoothstep(begin, begin + ramp, phase) - glm::smoothstep(end - ramp, end, phase);
}

}  // namespace

// Rotates first, then moves, then divides by the depth. The focal length makes half the picture's
// height span 30 degrees: for 768 pixels it is about 665, so 1 cm at a depth of 47 cm covers about
// 14 pixels. The point must lie before the camera, with a negative z. The picture's y runs down,
// hence the minus sign.
glm::dvec2 Pose::project(Point point, glm::dvec2 size) const {
  const Point seen = position + glm::dquat(glm::radians(angles)) * point;
  const double focal = size.y / 2 / std::tan(glm::radians(30.0));
  return size / 2.0 + glm::dvec2(seen.x, -seen.y) * focal / -seen.z;
}

Head::Head(double phase) : mouth(pulse(phase, 0.5, 0.88, 0.07)), lids(1 - pulse(phase, 0.2, 0.266, 0.033)) {
  // The sways use whole multiples of one full turn, so they have the same values at phases 0 and
  // 1.
  const double turn = 2 * std::numbers::pi * phase;
  const double sway = std::sin(turn);
  pose = {{1.8 * sway, -4.5 + 0.4 * std::sin(2 * turn), -47 + 0.8 * std::cos(turn)},
          {-3 - 3 * mouth, 10 * std::sin(turn + 0.5), -6 * sway}};
  shoulders = {{0.5 * sway, -4.5, -47}, {0, 0, -2 * sway}};
  // Binds a copy, so the shifts leave the table as it is. They must come before the two writes
  // below, which give both halves the same change.
  for (auto [left, right, point, moves, share] : kPairs) {
    if (moves == WithJaw) point.y -= share * 1.3 * mouth;
    if (moves == WithLip) point.y -= share * 1.8 * mouth;
    // Shut lids take the middle of the upper lid from 0.82 down to -0.45, near the lower one at
    // -0.58.
    if (moves == WithLid) point.y -= share * (1 - lids);
    // These indices are the lips: the wide open mouth is a tenth narrower, with its corner at 2.34
    // instead of 2.6.
    if (left >= 84 && left <= 103) point.x *= 1 - 0.1 * mouth;
    key_points[left] = point;
    key_points[right] = point * Point(-1, 1, 1);
  }
}

}  // namespace kelsa::sitter
