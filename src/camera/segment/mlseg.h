#pragma once

#include "camera/coordinates.h"
#include "camera/segment/key_point_source.h"
#include "camera/segment/seg_worker.h"
#include "host/vision.h"

namespace kelsa {

/// Shows the machine-learning service's hair mask in one texture, and gives the boxes around the hair.
class mlseg : public SegWorker {
 public:
  mlseg(Context& context, KeyPointSource& faces) : SegWorker(context), faces_(faces) {}

  void SetType(SegCode type) { seg_type_ = defined::nativeCode(defined::faceSegType{type.value}); }
  /// Makes a new service and a new, black texture.
  void InitCnnSeg(int w, int h);
  /// Another size than the frame's ends the initialisation.
  void OnResizeView(int w, int h);
  /// A run that fails, as one without a frame does, leaves the last mask and no boxes, and is tried again at
  /// the next call.
  const SegMask& Update(const engine::TextureStreamPtr& ts, double def);

  /// From pixels of the mask.
  [[nodiscard]] RelativePoint ToRelativeCoordinates(double x, double y) const;

 private:
  /// The service's pixel boxes (top-left corner, then width and height) as relative (min, max): min is the
  /// bottom-left corner, since y turns up.
  [[nodiscard]] std::vector<Rect> readBoxes(const std::vector<Vec2>& pairs) const;

  KeyPointSource& faces_;
  std::optional<int> seg_type_;
  std::unique_ptr<host::MachinelearningService> service_;
  IVec2 mask_size_{0};
  SegMask result_;
};

}  // namespace kelsa
