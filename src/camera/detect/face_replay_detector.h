#pragma once

#include "camera/detect/key_point_overlay.h"
#include "camera/detect/sequence_detector.h"
#include "host/vision.h"

namespace kelsa {

/// For development: runs the landmark detector over a replayed sequence. It reports no actions and, unlike
/// the other detectors, keeps its callbacks alive.
class windowsvideodetect_video : public SequenceDetector {
 public:
  explicit windowsvideodetect_video(CameraServices& services) : SequenceDetector(services) {}

  bool Update(double def) override;
  [[nodiscard]] Faces* GetFaces() override { return &faces_; }
  [[nodiscard]] const PersonActions* GetActions() const override { return &actioninfos_; }
  void AddNewframeCallback(const NewframeCallback& func) override;
  void RemoveNewframeCallback(const NewframeCallback& func) override;

 private:
  void start(const std::string& imagedoc, const std::string& imagefile,
             const std::string& pointfile) override;

  std::unique_ptr<host::DovaShell> landmarks_;
  Faces faces_;
  PersonActions actioninfos_;
  std::optional<KeyPointOverlay> overlay_;
  std::vector<NewframeCallback> kept_callbacks_;
};

}  // namespace kelsa
