#pragma once

#include "camera/coordinates.h"
#include "camera/segment/key_point_source.h"
#include "camera/segment/seg_worker.h"
#include "host/vision.h"

namespace kelsa {

/// Runs one detection type of the machine-learning service.
class detectservice : public SegWorker {
 public:
  detectservice(Context& context, KeyPointSource& faces) : SegWorker(context), faces_(faces) {}

  void SetType(SegCode type) { detect_type_ = defined::detectType{type.value}; }
  void SetDetectionMark(bool mark) { SetCnnSegMark(mark); }
  /// Makes a new service. A failure is logged.
  void InitCnnDetection(int w, int h);
  /// Only changes the size by which points are made relative.
  void OnResizeView(int w, int h);

  /// The last result, perhaps of an earlier frame, or null. Points are relative and are detected anew at each
  /// call; hands come as the service gave them, once a frame.
  const std::vector<Vec2>* Update(const engine::TextureStreamPtr& ts, double def);

  /// From pixels of the frame.
  [[nodiscard]] RelativePoint ToRelativeCoordinates(double x, double y) const;

 private:
  void run(const engine::TextureStreamPtr& ts);

  KeyPointSource& faces_;
  defined::detectType detect_type_ = defined::detectType::DetectTypeBegin;
  std::unique_ptr<host::MachinelearningService> detection_;
  std::optional<std::vector<Vec2>> pointarray_;
};

}  // namespace kelsa
