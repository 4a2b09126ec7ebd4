/*
 * Adapts the desktop's image analysis to three host interfaces. Two of the adapters share the
 * caller's tracker and ask it for the faces in a frame; the third has no tracker and works from
 * the key points it is handed. The landmark adapter keeps the faces of its last Update and answers
 * queries from them, while the other two return a result from Run. Both kinds of mask come from
 * estimateMask, at the size that maskSize derives from the frame.
 */
#include "desktop/vision/services.h"

#include <algorithm>

#include "camera/defined.h"
#include "desktop/vision/images.h"

namespace kelsa::desktop {
namespace {

using engine::TextureStream;

// Callers number faces from 1: with two faces held, 1 and 2 are valid, while 0 or 3 makes at()
// throw std::out_of_range. GetAngular and GetRect go through GetLandmark and share that rule.
class LandmarkShell : public host::DovaShell {
 public:
  explicit LandmarkShell(FaceTracker& tracker) : tracker_(tracker) {}

  // Counts from the next Update; the faces already held stay.
  void SetMaxDetectFaces(int count) override { limit_ = count; }
  void SetEnableDynamicExpression(bool enable) override { expressions_ = enable; }
  void Update(const host::Frame& frame) override { faces_ = tracker_.facesIn(frame, limit_); }
  [[nodiscard]] int GetFaceCount() const override { return static_cast<int>(faces_.size()); }
  [[nodiscard]] KeyPoints GetLandmark(int face) const override { return faces_.at(face - 1); }
  [[nodiscard]] Vec3 GetAngular(int face) const override { return headAngles(GetLandmark(face)); }

  // Gives two opposite corners, unlike findHair, whose pairs are a corner and a size.
  [[nodiscard]] Vec4 GetRect(int face) const override {
    const Rect bounds = boundsOf(GetLandmark(face));
    return {bounds.min, bounds.max};
  }

  // With expressions off the result is empty for any number, as GetLandmark is not called.
  [[nodiscard]] std::vector<int> GetAction(int face) const override {
    return expressions_ ? expressions(GetLandmark(face)) : std::vector<int>{};
  }

 private:
  FaceTracker& tracker_;
  int limit_ = host::max_head_target_count;
  bool expressions_ = false;
  std::vector<KeyPoints> faces_;
};

class UpperBodyShell : public host::SegmentationShell {
 public:
  explicit UpperBodyShell(FaceTracker& tracker) : tracker_(tracker) {}

  int Init(int width, int height, const std::string& /*model_path*/) override {
    using enum defined::cnnsegFlag;
    return static_cast<int>(width > 0 && height > 0 ? SUCCESS : INIT_SETTING_FAILED);
  }

  host::Frame GetConstTexStream(int width, int height, int value) override {
    return std::make_shared<TextureStream>(IVec2(width, height), engine::PixelFormat::L8, value);
  }

  // The estimate has one speed and needs no threshold.
  void SetSpeedId(int /*id*/) override {}
  void SetThreshold(double /*threshold*/) override {}

  // Null means that there was no picture. A picture without faces still gives a mask, all zero.
  // The limit set on a LandmarkShell does not apply here.
  host::Frame Run(const host::Frame& frame) override {
    if (!frame || frame->bytes.empty()) return nullptr;
    const std::vector<KeyPoints> faces = tracker_.facesIn(frame, host::max_head_target_count);
    return std::make_shared<TextureStream>(
        estimateMask(BodyPart::UpperBody, *frame, faces, defined::maskSize(frame->size)));
  }

 private:
  FaceTracker& tracker_;
};

class FaceDetailService : public host::MachinelearningService {
 public:
  void SetType(int code) override { type_ = code; }
  void SetModelAndParamsWin(int /*code*/, const std::string& /*model_folder*/) override {}

  // SetType has to come first, since an unhandled type fails here before the size is looked at.
  int Init(int width, int height) override {
    using enum defined::iris_detect_flag;
    if (type_ != kIris && type_ != kHair) return static_cast<int>(LOAD_MODEL_FAILED);
    return static_cast<int>(width > 0 && height > 0 ? SUCCESS : PARAMS_ERROR);
  }

  // The faces lie one after another in key_points. The division rounds down, so points for two and
  // a half faces give two, and the rest is ignored. An empty list means that nothing was found,
  // nullopt that there was no picture or the type is not handled.
  std::optional<std::vector<Vec2>> Run(std::span<const Vec2> key_points, const host::Frame& frame) override {
    // Dropped before any return, so that GetMask cannot give an older frame's mask after a failed
    // or an iris run.
    mask_.reset();
    if (!frame || frame->bytes.empty()) return std::nullopt;
    std::vector<KeyPoints> faces(key_points.size() / host::kFaceKeyPoints);
    for (std::size_t i = 0; i < faces.size(); ++i) {
      std::copy_n(&key_points[i * host::kFaceKeyPoints], host::kFaceKeyPoints, faces[i].begin());
    }
    if (type_ == kIris) return findIrises(faces);
    if (type_ == kHair) return findHair(faces, *frame);
    return std::nullopt;
  }

  // Belongs to the last Run, whatever frame is passed, and is null unless that run looked for
  // hair.
  host::Frame GetMask(const host::Frame& /*frame*/) override { return mask_; }

 private:
  static constexpr int kIris = defined::nativeCode(defined::detectType::IrisDetection);
  static constexpr int kHair = defined::nativeCode(defined::faceSegType::CNNSEG_FULL_HAIR);

  static std::vector<Vec2> findIrises(std::span<const KeyPoints> faces) {
    std::vector<Vec2> points;
    for (const KeyPoints& face : faces) std::ranges::copy(irisPoints(face), std::back_inserter(points));
    return points;
  }

  // Gives two entries per region: a box from (10, 20) to (40, 60) becomes (10, 20) and (30, 40),
  // in the mask's pixels, not the frame's.
  std::vector<Vec2> findHair(std::span<const KeyPoints> faces, const TextureStream& frame) {
    mask_ = std::make_shared<TextureStream>(
        estimateMask(BodyPart::Hair, frame, faces, defined::maskSize(frame.size)));
    std::vector<Vec2> pairs;
    for (const Rect& box : regionBoxes(*mask_)) pairs.insert(pairs.end(), {box.min, box.max - box.min});
    return pairs;
  }

  int type_ = 0;
  host::Frame mask_;
};

}  // namespace

std::unique_ptr<host::DovaShell> makeDovaShell(FaceTracker& tracker) {
  return std::make_unique<LandmarkShell>(tracker);
}

std::unique_ptr<host::SegmentationShell> makeSegmentationShell(FaceTracker& tracker) {
  return std::make_unique<UpperBodyShell>(tracker);
}

std::unique_ptr<host::MachinelearningService> makeMachinelearningService() {
  return std::make_unique<FaceDetailService>();
}

}  // namespace kelsa::desktop
