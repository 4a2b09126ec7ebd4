#include "desktop/mienlift/transposture.h"

#include <cmath>

#include "camera/plain_face.h"
#include "fitting/dogleg.h"
#include "fitting/nodes/arithmetic.h"
#include "fitting/nodes/projection.h"
#include "fitting/nodes/rotation.h"
#include "framework/nodes/camera_node.h"
#include "host/vision.h"

namespace kelsa::desktop {
namespace {

using namespace fitting;

constexpr int kPoints = std::size(kPlainFace);
constexpr double kMetresPerUnit = 0.01;

// Hertz at rest, and more of them for each metre, or unit of a quaternion, a second.
constexpr double kRestingCutoff = 1.5;
constexpr double kCutoffPerSpeed = 20;

// A pose is a 2 x 3 tensor in the camera's frame: a rotation vector, then the position. The head's points are
// rows, which the matrix turns from the right, so the vector is that of the inverse rotation.
class HeadFit {
 public:
  /// `seen` has each point's x and y over its depth.
  explicit HeadFit(Tensor seen) {
    std::vector<double> head;
    for (const auto& [id, point] : kPlainFace) head.insert(head.end(), {point.x, point.y, point.z});
    const Node turned =
        leaf(kMetresPerUnit * Tensor::fromValues({kPoints, 3}, head)) * node<Rodrigues>(rotation_);
    const Node placed = turned + leaf(Tensor({kPoints, 1}, 1.0)) * position_;
    // The camera looks along -z.
    misses_ = node<CameraVeiwProj>(-1, -1, 0, 0, placed) - leaf(std::move(seen));
  }

  void solve(Tensor& pose) {
    const ResidualFunction residuals{
        .fx = [this](const Tensor& at) { return missesAt(at).R(); },
        .dx =
            [this](const Tensor& at) {
              AutoTensor& misses = missesAt(at);
              return concatenate({misses.D2(rotation_).matrix(), misses.D2(position_).matrix()}, 2);
            }};
    Log unheard([](LogLevel, std::string_view) {});  // The solver would write a line a face and frame.
    dogleg(unheard, {residuals}, pose, {.maxiter = 20, .e_3 = 1e-4});
  }

 private:
  AutoTensor& missesAt(const Tensor& pose) {
    rotation_->V(pose.select(1));
    position_->V(pose.slice(1, 2, 1));
    return *misses_;
  }

  Node rotation_ = leaf();
  Node position_ = leaf();
  Node misses_;
};

// A head that faces the camera, with the outer corners of its eyes at these places.
Tensor firstGuess(glm::dvec2 left, glm::dvec2 right) {
  const double width = kMetresPerUnit * glm::distance(kPlainFace[0].position, kPlainFace[1].position);
  const double depth = width / glm::distance(left, right);
  const glm::dvec2 middle = (left + right) / 2.0 * depth;
  const double roll = std::atan2(right.y - left.y, right.x - left.x);
  return Tensor::matrix({{0, 0, -roll}, {middle.x, middle.y, -depth}});
}

std::optional<HeadPosture> fitHead(const faceinfo& face, const dorviknode::CameraNode& camera) {
  const std::vector<RelativePoint>& points = face.GetKeypointArray();
  if (points.size() < host::kFaceKeyPoints) return std::nullopt;
  const glm::dvec2 focal(camera.GetProject()[0][0], camera.GetProject()[1][1]);
  const auto seen = [&](const PlainPoint& point) { return points[point.id].vec() / focal; };
  std::vector<double> numbers;
  for (const PlainPoint& point : kPlainFace) numbers.insert(numbers.end(), {seen(point).x, seen(point).y});

  Tensor pose = firstGuess(seen(kPlainFace[0]), seen(kPlainFace[1]));
  try {
    HeadFit(Tensor::fromValues({kPoints, 2}, numbers)).solve(pose);
  } catch (const fitting::Error&) {
    return std::nullopt;  // Points that coincide or are not finite.
  }
  const Vec3 turn = -Vec3(pose(1, 1), pose(1, 2), pose(1, 3));
  const float angle = glm::length(turn);
  const Mat4 to_world = glm::inverse(camera.GetView());
  const HeadPosture posture{
      to_world * Vec4(pose(2, 1), pose(2, 2), pose(2, 3), 1),
      glm::quat_cast(Mat3(to_world)) * (angle > 0 ? glm::angleAxis(angle, turn / angle) : kNoRotation)};
  return std::isfinite(glm::length(posture.position) + angle) ? std::optional(posture) : std::nullopt;
}

}  // namespace

void transposture::Update(const Faces& faces, const dorviknode::CameraNode& camera) {
  postures_.resize(faces.size());
  filters_.resize(faces.size());
  for (std::size_t person = 0; person < faces.size(); ++person) {
    const std::optional<HeadPosture> fitted = fitHead(faces[person], camera);
    if (!fitted) filters_[person].reset();
    postures_[person] = fitted ? steadied(person, *fitted) : HeadPosture{};
  }
}

HeadPosture transposture::steadied(std::size_t person, HeadPosture posture) {
  auto& [p, q] = posture;
  // q and -q are the same rotation; only the one near the last can be averaged with it.
  if (glm::dot(q, postures_[person].rotation) < 0) q = -q;
  const Tensor numbers = Tensor::vector({p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  const double now = timers_.GetTimevalue();
  auto& filter = filters_[person];
  if (!filter) filter.emplace(now, numbers, std::nullopt, kRestingCutoff, kCutoffPerSpeed);
  const Tensor& x = filter->filter(now, numbers);
  return {Vec3(x(1), x(2), x(3)), glm::normalize(Quat(glm::dquat(x(4), x(5), x(6), x(7))))};
}

}  // namespace kelsa::desktop
