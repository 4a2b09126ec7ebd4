#pragma once

#include "camera/segment/seg_worker.h"
#include "host/vision.h"

namespace kelsa {

/// Shows the upper-body mask of the platform's segmentation shell in one texture.
class androidcnnseg : public SegWorker {
 public:
  explicit androidcnnseg(Context& context);

  void SetType(SegCode type) { seg_type_ = type.value; }
  /// Makes a new shell and a new, black texture.
  void InitCnnSeg(int w, int h);
  /// Another size than the frame's ends the initialisation.
  void OnResizeView(int w, int h);
  /// A run that gives nothing leaves the last mask, and is tried again at the next call.
  engine::TexturePtr Update(const engine::TextureStreamPtr& ts, double def);

 private:
  const host::VisionModules::Factory<host::SegmentationShell>& make_shell_;
  std::optional<int> seg_type_;
  std::unique_ptr<host::SegmentationShell> shell_;
  engine::TextureStreamPtr blank_frame_;
  engine::TexturePtr texture_;
};

}  // namespace kelsa
