/*
 * Each detector frame turns the level into two results: uniforms from which the quad's material
 * distorts the video, and moved key points in the tracked face records. onNewFrame drives both,
 * magnifying the eye rims first and then drawing the contour in. The contour ids are filled in by
 * Initialize, so a callback that runs before it thins nothing.
 */
#include "effects/face/facelifting.h"

#include <cmath>
#include <tuple>

#include <fmt/core.h>

#include "camera/render_queue.h"

namespace kelsa {
namespace {

constexpr int kNoseTip = 46;
constexpr int kLeftEyeCenter = 74;
constexpr int kRightEyeCenter = 77;
// The first eight ids of each eye group below. The centres are left out, since they must hold
// still while the rims are magnified about them.
constexpr int kEyeRims[] = {52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 72, 73, 75, 76};

constexpr std::string_view kSlots[] = {
    "UNIFORM_LEFT_EYES",   "UNIFORM_RIGHT_EYES", "UNIFORM_MOUSE",  "UNIFORM_FACECOEF",    "UNIFORM_EYE_LARGE",
    "UNIFORM_FACE_NARROW", "UNIFORM_CHIN_LENG",  "UNIFORM_RADIUS", "UNIFORM_RATIOASPECT", "UNIFORM_LEFT_PTS",
    "UNIFORM_RIGHT_PTS",   "UNIFORM_COEF",       "UNIFORM_NOSE",   "UNIFORM_FACESNUM"};

// The run for UNIFORM_RIGHT_PTS counts down so that its entries pair up with those of
// UNIFORM_LEFT_PTS: 5 with 27, 15 with 17. Point 16 is in neither.
const LandmarkGroup kQuadGroups[] = {
    {"UNIFORM_LEFT_EYES", {52, 53, 72, 54, 55, 56, 73, 57, 74, 104}},
    {"UNIFORM_RIGHT_EYES", {61, 60, 75, 59, 58, 63, 76, 62, 77, 105}},
    {"UNIFORM_MOUSE", landmarkRun(84, 103)},
    {"UNIFORM_LEFT_PTS", landmarkRun(5, 15)},
    {"UNIFORM_RIGHT_PTS", landmarkRun(27, 17)},
    {"UNIFORM_NOSE", {kNoseTip}},
};

}  // namespace

void facelifting::Initialize() {
  for (const std::string_view name : kSlots) uniformSlot(name);
  // A macro rather than a uniform, so that the grid's pixels do not pay for the quad's code.
  std::ignore =
      CreateResourceByMaterialBuffer(fmt::format("#MACRO PLAIN_QUAD 1\n#INCLUDE \"{}\"\n", kReshapeMaterial));
  SetShow(true);
  SetCull(false);
  queue_.Before(*this);
  showVideo();

  measureScreen(context_);
  SetParameter(uniformSlot("UNIFORM_RATIOASPECT"), static_cast<float>(aspect_ratio));
  contourIdx = landmarkRun(5, 15);
  for (const int id : landmarkRun(27, 17)) contourIdx.push_back(id);
  level_ = 0;
}

const facelifting::Callback& facelifting::NewframeCallback() {
  return newframecallback_ = makeCallback();
}

void facelifting::showVideo() {
  SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, videodecet_.GetVideoTexture().color);
}

void facelifting::onNewFrame() {
  showVideo();
  const bool on = level_ > 0;
  // Level 5 gives 1 and level 1.25 gives 0.5. The test keeps a negative level out of the root.
  const double coef = on ? std::sqrt(0.2 * level_) : 0;
  const std::vector<faceinfo*> faces = on ? trackedFaces() : std::vector<faceinfo*>();
  SetParameter(uniformSlot("UNIFORM_FACESNUM"), static_cast<float>(faces.size()));
  SetParameter(uniformSlot("UNIFORM_COEF"), static_cast<float>(coef));
  if (!faces.empty()) SetParameter(uniformSlot("UNIFORM_EYE_LARGE"), Vec2(0.5F));
  // The material gets the points where the frame shows them, so before they move.
  for (const LandmarkGroup& group : kQuadGroups)
    SetParameter(uniformSlot(group.uniform), group.gather(faces));
  for (faceinfo* face : faces) {
    enlargeEyes(face->GetKeypointArray(), 1 + 0.22 * level_);
    thinContour(face->GetKeypointArray(), coef);
  }
}

void facelifting::enlargeEyes(std::span<RelativePoint> points, double cof) const {
  // Both radii are taken before the loop, which moves the very points they are measured between.
  // At level 5 `cof` is 2.1, so an eye reaches 5.25 half widths: 0.2625 when its two points are
  // 0.1 apart.
  const double r1 = screenDistance(points[52], points[55]) / 2;
  const double r2 = screenDistance(points[58], points[61]) / 2;
  for (const int id : kEyeRims) {
    UpdateEyesKeypoints(points[id], points[kLeftEyeCenter], r1 * cof * 2.5);
    UpdateEyesKeypoints(points[id], points[kRightEyeCenter], r2 * cof * 2.5);
  }
}

void facelifting::thinContour(std::span<RelativePoint> points, double coef) const {
  for (const int id : contourIdx) {
    const double k1 = GetDistance(points[id], points[kNoseTip]) * coef;
    // The point is its own source, so r is 0 and the weight is (0.5184 / 0.52) squared, about
    // 0.994: it moves some 0.0398 k1 towards the nose tip.
    UpdateFaceKeypoints(points[id], points[id], points[kNoseTip], 0.72 * k1, 0.04 * k1);
  }
}

facelifting::WarpedPoint facelifting::UpdateFaceKeypoints(RelativePoint& currentPoint, RelativePoint src,
                                                          RelativePoint dst, double radius,
                                                          double delta) const {
  const double r = screenDistance(currentPoint, src);
  const bool inside = r < radius;
  // Equal ends give no direction, and normalizing a zero vector would yield NaN. Inside, d is
  // above 0, and it falls to 0 at the rim, so the shift fades out without a step.
  if (inside && src != dst) {
    const double d = radius * radius - r * r;
    const double alpha = std::pow(d / (d + std::pow(r - delta, 2)), 2);
    currentPoint -= alpha * delta * glm::normalize(src - dst);
  }
  return {currentPoint, inside};
}

facelifting::WarpedPoint facelifting::UpdateEyesKeypoints(RelativePoint& pt, RelativePoint center,
                                                          double radius) const {
  const bool inside = screenDistance(pt, center) < radius;
  if (inside) pt = magnified(pt, center, radius);
  return {pt, inside};
}

}  // namespace kelsa
