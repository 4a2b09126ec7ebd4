#pragma once

#include <map>
#include <optional>

#include "effects/face/face_reshaper.h"
#include "framework/nodes/post_effect.h"

namespace kelsa {

namespace dorviknode {
class CameraNode;
}

/// The kinds of reshaping. docs/face.md says which way each goes.
enum ThinFace : int {
  TF_FACE = 1,
  TF_EYE,
  TF_NARROWFACE,
  TF_LENGCHIN,
  TF_THINNOSE,
  TF_LENGNOSE,
  TF_OPENCANTHUS,
  TF_ANGLECANTHUS,
  TF_EYEDIS,
  TF_MOUTH,
  TF_HAIRLINE,
  TF_HUMPNOSE,
  TF_LENGPHILTRUM,
};

/// The names of the kinds, in the order of their numbers.
[[nodiscard]] std::vector<std::string> EnumTableThinFace();

/// Reshapes up to three faces in a camera's picture, through a post effect. It moves no key point.
///
///     lift.Initialize(camera);
///     detector.AddNewframeCallback(lift.NewframeCallback());
///     lift.setWarpLevel(TF_EYE, 60);
class facelift final : public FaceReshaper {
 public:
  facelift(Context& context, basedetect& detector) : FaceReshaper(detector), context_(context) {}

  /// Attaches a new post effect, and sets all coefficients to 0. The camera lives until Release. When the
  /// effect does not load there is an error line, and nothing is attached.
  void Initialize(dorviknode::CameraNode& camera);
  /// From here to the next Initialize, the callback does nothing.
  void Release();
  void Enable();
  void Disable();

  /// For the detector's AddNewframeCallback; always the same function.
  const Callback& NewframeCallback();
  /// Null before the first NewframeCallback.
  [[nodiscard]] const Callback& GetNewframeCallback() const { return newframecallback_; }

  /// `coef` is a level from -100 to 100. It shows from the detector's next frame on.
  void setWarpLevel(int thinType, double coef);
  /// TF_EYE as a factor on the eyes' size: 1 + 0.011 coefeye, so that a negative coefeye makes them smaller.
  void setEyeParam(double coefeye);
  /// These two only store a strength, which the material does not read.
  void setFaceParam(double coefface);
  void setChinParam(double coefchin);

  /// The relative box (min x, max x, min y, max y), in this order; y is up, so min y is the bottom edge. Each
  /// side is moved out by `paddingRatio` of the width or the height. The running minimum starts at 1 and the
  /// maximum at -1, so points that all lie right of x = 1 still get 1 as their min x.
  [[nodiscard]] static Vec4 GetBoundingBox(std::span<const RelativePoint> points, double paddingRatio);
  /// Magnifies about `center`, up to and including the rim.
  WarpedPoint UpdateEyesKeypoints(RelativePoint& currentPoint, RelativePoint center, double radius) const;

  std::optional<dorviknode::PostEffect> post;
  std::map<std::string, int> tableTF;
  std::map<int, double> coefTable;
  double facecoef = 0;
  double chincoef = 0;

  /// Of the last face processed. `rate` falls from 1 to 0 as the head turns aside.
  std::vector<RelativePoint> keypoints;
  HeadAngles rotate;
  double rate = 1;

 private:
  void onNewFrame() override;
  void sendCoefficients();
  void send(std::string_view uniform, engine::Parameter value) const;
  /// The material does all the moving, so the key points stay as they are.
  void getWarpedKeyPoints() const {}

  Context& context_;
  dorviknode::CameraNode* camera_ = nullptr;
  bool eye_factor_ = false;  ///< Whether setEyeParam wrote TF_EYE last.
  Callback newframecallback_;
};

}  // namespace kelsa
