#pragma once

#include "camera/detect/live_detector.h"

namespace kelsa {

/// The detector of Android and iOS: it shows the host's camera texture and reads the host's camera AI. It
/// detects nothing until SetTexture has given it a frame size.
class androidvideodetect : public LiveDetector {
 public:
  explicit androidvideodetect(CameraServices& services) : LiveDetector(services) {}

  bool Update(double def) override;
  /// No size stops the detection.
  void SetTexture(std::optional<IVec2> size, std::optional<unsigned> texid) override;
  void ActiveActions(const std::vector<defined::triggerType>& actions) override;
  [[nodiscard]] std::vector<Vec2> GetPixelFacekeypointArray() override { return key_point_array_; }

  /// The key points of all faces as effects have left them, in pixels as x, y, x, y…
  [[nodiscard]] std::vector<double> GetNewFaceLandMark() const;

  /// For debugging: with false the host is asked for hand gestures too.
  void switchHandSignal(bool useQMR);

 private:
  void start(const std::string& imagedoc, const std::string& imagefile,
             const std::string& pointfile) override;
  void readFaces(std::span<const double> numbers);
  void readBodyPoints(std::vector<double> numbers);
  void readActions(std::span<const double> numbers);

  std::vector<Vec2> key_point_array_;
  bool use_qmr_signal_ = true;
};

}  // namespace kelsa
