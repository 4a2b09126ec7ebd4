#pragma once

#include <deque>

#include "camera/camera_services.h"
#include "camera/detect/basedetect.h"
#include "camera/sequence/sequence_animation.h"

namespace kelsa {

/// What the three replaying detectors share: an image sequence that loops from frame 1, at 30 frames a
/// second, in place of a camera. They need the entry object and a started texture loader.
class SequenceDetector : public basedetect {
 public:
  static constexpr double kFps = 30;

  [[nodiscard]] FrameTextures GetVideoTexture() const override;
  [[nodiscard]] std::optional<IVec2> GetVideoSize() const override;
  void SetShow(bool isShow) override;

 protected:
  explicit SequenceDetector(CameraServices& services) : basedetect(services.context), services_(services) {}

  /// The caller gives the animation its layer.
  SequenceAnimation& play(const std::string& imagedoc, const std::string& imagefile, bool keep_pixels);
  /// True when the frame number has changed.
  bool advance(double def);

  /// The current frame's entry in a list by annotation line; null until that line has arrived.
  [[nodiscard]] auto* currentLine(auto& lines) const {
    const int line = frameindex_.value_or(0);
    return line >= 1 && line <= std::ssize(lines) ? &lines[line - 1] : nullptr;
  }

  [[nodiscard]] static std::string annotationPath(const std::string& imagedoc, const std::string& pointfile);

  CameraServices& services_;
  std::optional<int> frameindex_;

 private:
  std::optional<SequenceAnimation> animation_;
};

}  // namespace kelsa
