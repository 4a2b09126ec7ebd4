#pragma once

#include "camera/detect/key_point_overlay.h"
#include "camera/detect/live_detector.h"
#include "host/vision.h"

namespace kelsa {

/// The desktop's detector while a camera is open. Initialize throws std::logic_error without one.
class windowsvideodetect_camera : public LiveDetector {
 public:
  explicit windowsvideodetect_camera(CameraServices& services) : LiveDetector(services) {}

  /// Only the first call tries.
  bool TryOpenCamera();

  bool Update(double def) override;
  void ActiveActions(const std::vector<defined::triggerType>& actions) override;
  void SetCnnSegMark(bool mark) override;
  void SetDebugPointShow(bool isShow) override;

 private:
  void start(const std::string& imagedoc, const std::string& imagefile,
             const std::string& pointfile) override;
  void readFaces();

  bool tried_camera_ = false;
  std::unique_ptr<host::CameraCapture> capture_;  ///< Null unless it is open.
  std::unique_ptr<host::DovaShell> landmarks_;
  std::optional<KeyPointOverlay> overlay_;
};

}  // namespace kelsa
