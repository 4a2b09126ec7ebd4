/*
 * Drives the reshaping material through a post effect on the camera. The setters only store
 * strengths; each new detector frame sends the face count, the key points, the strengths and the
 * faces' boxes. The effect lives in post, and while that is empty, before Initialize, after a
 * failed one or after Release, frames and switching are ignored.
 */
#include "effects/face/facelift.h"

#include <cmath>

#include "effects/face/pfacelifting.h"
#include "effects/module_table.h"
#include "framework/nodes/camera_node.h"
#include "framework/utility.h"

namespace kelsa {
namespace {

// Added on each side, so a box grows to 1.5 times its width and height.
constexpr double kBoxPadding = 0.25;
constexpr double kProfileYaw = 40;

/// A pair has a number for each side of the face.
enum class Form { Number, Pair, PairFadingWithYaw };

// Dividing a caller's level by divisor gives the material's coefficient: level 30 for TF_EYE gives
// 0.1. The negative divisor of TF_MOUTH also flips the sign.
struct Kind {
  std::string_view name;
  double divisor;
  std::string_view uniform;
  Form form = Form::Number;
};

constexpr Kind kKinds[] = {
    {"TF_FACE", 100, "UNIFORM_FACECOEF", Form::PairFadingWithYaw},
    {"TF_EYE", 300, "UNIFORM_EYE_LARGE", Form::Pair},
    {"TF_NARROWFACE", 100, "UNIFORM_FACE_NARROW", Form::PairFadingWithYaw},
    {"TF_LENGCHIN", 50, "UNIFORM_CHIN_LENG"},
    {"TF_THINNOSE", 100, "UNIFORM_NOSE_NARROW"},
    {"TF_LENGNOSE", 50, "UNIFORM_NOSE_LENG"},
    {"TF_OPENCANTHUS", 100, "UNIFORM_CANTHUS_OPEN", Form::Pair},
    {"TF_ANGLECANTHUS", 8000, "UNIFORM_CANTHUS_ANGLE", Form::Pair},
    {"TF_EYEDIS", 100, "UNIFORM_EYE_DIS"},
    {"TF_MOUTH", -100, "UNIFORM_MOUTH"},
    {"TF_HAIRLINE", 100, "UNIFORM_LINE_HAIR"},
    {"TF_HUMPNOSE", 100, "UNIFORM_NOSE_HUMP"},
    {"TF_LENGPHILTRUM", 20, "UNIFORM_PHILTRUM_LENG"},
};
// Rows are found by number, counted from TF_FACE, so they must stand in the order of the
// enumerators. This catches a missing row but not two swapped ones.
static_assert(std::size(kKinds) == TF_LENGPHILTRUM);

// The left run climbs from 0 and the right one descends from 32, so entries at the same index have
// ids that add up to 32, such as 15 and 17, with the chin's 16 between them.
const LandmarkGroup kGroups[] = {
    {"UNIFORM_LEFT_EYES", {52, 53, 72, 54, 55, 56, 73, 57, 74, 104, 65}},
    {"UNIFORM_RIGHT_EYES", {61, 60, 75, 59, 58, 63, 76, 62, 77, 105, 69}},
    {"UNIFORM_MOUSE", landmarkRun(84, 102)},
    {"UNIFORM_LEFT_PTS", landmarkRun(0, 15)},
    {"UNIFORM_RIGHT_PTS", landmarkRun(32, 17)},
    {"UNIFORM_NOSE", {43, 44, 45, 46, 49, 80, 82, 47, 48, 81, 83, 51, 50}},
    {"UNIFORM_CHIN", {16}},
};

// The square root makes low levels count for more: 25 gives 0.24 and 100 gives 0.48. Negative
// levels count as 0, which keeps the root defined.
double strengthOf(double value) {
  return std::sqrt(std::max(value, 0.0) * 0.05 * 0.2) * 0.48;
}

}  // namespace

std::vector<std::string> EnumTableThinFace() {
  std::vector<std::string> names;
  for (const Kind& kind : kKinds) names.emplace_back(kind.name);
  return names;
}

void facelift::Initialize(dorviknode::CameraNode& camera) {
  measureScreen(context_);
  tableTF = CreatEnumTable(EnumTableThinFace());
  coefTable.clear();
  for (const auto& [name, number] : tableTF) coefTable[number] = 0;
  eye_factor_ = false;

  // On failure post is emptied again, and camera_ is not touched; the other methods test post
  // before they use either.
  if (!post.emplace(context_).CreateResource(modulePath(pfacelifting::kName))) return post.reset();
  for (const pfacelifting::Uniform& uniform : pfacelifting::uniforms()) {
    if (uniform.bound) post->RegisterParameter(uniform.name, kReshapeMaterial);
  }
  send("UNIFORM_RATIOASPECT", static_cast<float>(aspect_ratio));
  camera_ = &camera;
  camera.AttachPostEffect(&*post);
}

void facelift::Release() {
  // The camera was given the address of the object inside post, so it has to be detached before
  // the reset destroys that object.
  if (post) camera_->DetachPostEffect(*post);
  post.reset();
}

void facelift::Enable() {
  if (post) post->Enable();
}

void facelift::Disable() {
  if (post) post->Disable();
}

// Made on first use and kept, so later calls give the same pointer.
const facelift::Callback& facelift::NewframeCallback() {
  if (!newframecallback_) newframecallback_ = makeCallback();
  return newframecallback_;
}

void facelift::setWarpLevel(int thinType, double coef) {
  const bool known = thinType >= TF_FACE && thinType <= TF_LENGPHILTRUM;
  // An unknown number keeps its raw value, but sendCoefficients does not send it.
  coefTable[thinType] = known ? coef / kKinds[thinType - TF_FACE].divisor : coef;
  if (thinType == TF_EYE) eye_factor_ = false;
}

void facelift::setEyeParam(double coefeye) {
  // Shares its slot with the TF_EYE level but stores a factor instead of a gain: 50 gives 1.55.
  // eye_factor_ records which of the two the slot holds, and the later call wins.
  coefTable[TF_EYE] = 1 + coefeye * 0.05 * 0.22;
  eye_factor_ = true;
}

void facelift::setFaceParam(double coefface) {
  facecoef = strengthOf(coefface);
}

void facelift::setChinParam(double coefchin) {
  chincoef = strengthOf(coefchin);
}

// Returns left, right, lower and upper bound, not two corners. With x from -0.2 to 0.2 and a ratio
// of 0.25, the padding is 0.1 and x runs from -0.3 to 0.3. The starting values are the opposite
// ends of the relative range, so points inside it replace them.
Vec4 facelift::GetBoundingBox(std::span<const RelativePoint> points, double paddingRatio) {
  glm::dvec2 min(1);
  glm::dvec2 max(-1);
  for (const RelativePoint point : points) {
    min = glm::min(min, point.vec());
    max = glm::max(max, point.vec());
  }
  const glm::dvec2 padding = (max - min) * paddingRatio;
  return {min.x - padding.x, max.x + padding.x, min.y - padding.y, max.y + padding.y};
}

facelift::WarpedPoint facelift::UpdateEyesKeypoints(RelativePoint& currentPoint, RelativePoint center,
                                                    double radius) const {
  // Tested first because magnified would push a point beyond the rim outward too.
  const bool inside = screenDistance(currentPoint, center) <= radius;
  if (inside) currentPoint = magnified(currentPoint, center, radius);
  return {currentPoint, inside};
}

void facelift::onNewFrame() {
  if (!post) return;
  const std::vector<faceinfo*> faces = trackedFaces();
  // Sent even when it is 0, so that the material does not go on with the last frame's count.
  send("UNIFORM_FACESNUM", static_cast<float>(faces.size()));
  if (faces.empty()) return;

  std::vector<Vec4> boxes;
  for (const faceinfo* face : faces) {
    keypoints = face->GetKeypointArray();
    rotate = face->GetRotation().value_or(HeadAngles{});
    // Full strength facing the camera, 0.75 at a yaw of 10, and 0 from 40 on to either side. A
    // face without a rotation counts as facing the camera.
    rate = std::max(0.0, 1 - std::abs(rotate.yaw) / kProfileYaw);
    boxes.push_back(GetBoundingBox(keypoints, kBoxPadding));
    getWarpedKeyPoints();
  }
  for (const LandmarkGroup& group : kGroups) send(group.uniform, group.gather(faces));
  // Reads rate, so it has to follow the loop that sets it.
  sendCoefficients();
  send("UNIFORM_FACES_BOX", std::move(boxes));
}

void facelift::sendCoefficients() {
  for (int number = TF_FACE; const Kind& kind : kKinds) {
    const double fade = kind.form == Form::PairFadingWithYaw ? rate : 1;
    // The material takes a gain, which a factor on the eyes' size exceeds by 1.
    const double gain = number == TF_EYE && eye_factor_ ? coefTable[number] - 1 : coefTable[number];
    // A TF_FACE level of 50 is stored as 0.5 and becomes 0.375 at a rate of 0.75; an eye factor of
    // 1.55 becomes 0.55.
    const auto value = static_cast<float>(gain * fade);
    ++number;
    // Both numbers of a pair get the same value.
    send(kind.uniform, kind.form == Form::Number ? engine::Parameter(value) : Vec2(value));
  }
}

// Needs a filled post: Initialize calls it after creating the effect, onNewFrame after testing for
// it.
void facelift::send(std::string_view uniform, engine::Parameter value) const {
  (*post)[uniform](std::move(value));
}

}  // namespace kelsa
