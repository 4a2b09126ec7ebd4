#pragma once

#include "camera/detect/annotation_parsers.h"
#include "camera/detect/sequence_detector.h"
#include "engine/core/worker.h"
#include "framework/nodes/point_node.h"

namespace kelsa {

/// For development: replays a sequence on layer zero with the points of a body annotation file over it.
class windowsvideodetect_body : public SequenceDetector {
 public:
  static constexpr IVec2 kAnnotationSize{1080, 1920};

  explicit windowsvideodetect_body(CameraServices& services) : SequenceDetector(services) {}

  bool Update(double def) override;
  [[nodiscard]] Faces* GetFaces() override { return nullptr; }
  [[nodiscard]] const PersonActions* GetActions() const override { return nullptr; }
  [[nodiscard]] const std::vector<double>* GetBodyPoints() const override { return currentLine(lines_); }
  [[nodiscard]] std::optional<IVec2> GetVideoSize() const override { return kAnnotationSize; }

 private:
  void start(const std::string& imagedoc, const std::string& imagefile,
             const std::string& pointfile) override;
  void showPose(std::span<const double> values);

  std::string path_;
  std::deque<std::vector<double>> lines_;
  std::optional<dorviknode::PointNode> pointrender_;
  WorkerCallback<std::vector<double>> on_line_;
  std::optional<engine::WorkerService<paserservice_body>> paserservice_;
};

}  // namespace kelsa
