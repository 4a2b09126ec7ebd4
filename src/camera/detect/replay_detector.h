#pragma once

#include "camera/detect/annotation_parsers.h"
#include "camera/detect/key_point_overlay.h"
#include "camera/detect/sequence_detector.h"
#include "engine/core/worker.h"

namespace kelsa {

/// The desktop's detector without a camera: the faces and actions of each frame come from an action
/// annotation file, which a worker reads. All actions count as the first person's.
class windowsvideodetect_file : public SequenceDetector {
 public:
  /// The annotations are pixels of a frame of this size, whatever the size of the images.
  static constexpr IVec2 kAnnotationSize{720, 1280};

  explicit windowsvideodetect_file(CameraServices& services) : SequenceDetector(services) {}

  bool Update(double def) override;
  [[nodiscard]] Faces* GetFaces() override { return currentLine(faceframes_); }
  [[nodiscard]] const PersonActions* GetActions() const override { return currentLine(actioninfos_); }
  void SetDebugPointShow(bool isShow) override;

 private:
  void start(const std::string& imagedoc, const std::string& imagefile,
             const std::string& pointfile) override;

  // Deques, so that a line that arrives moves no record that an effect is using.
  std::deque<Faces> faceframes_;
  std::deque<PersonActions> actioninfos_;
  std::optional<KeyPointOverlay> overlay_;
  WorkerCallback<Faces, Actions> on_line_;
  std::optional<engine::WorkerService<paserservice_action>> paserservice_;
};

}  // namespace kelsa
