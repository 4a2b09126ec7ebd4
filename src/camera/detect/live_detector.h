#pragma once

#include "camera/camera_services.h"
#include "camera/detect/basedetect.h"
#include "framework/nodes/quad_node.h"

namespace kelsa {

/// What the two detectors with a real camera share: the camera quad, and hand gestures by way of the
/// segmentation registry.
class LiveDetector : public basedetect {
 public:
  [[nodiscard]] Faces* GetFaces() override { return faces_ ? &*faces_ : nullptr; }
  [[nodiscard]] const PersonActions* GetActions() const override { return actions_ ? &*actions_ : nullptr; }
  [[nodiscard]] FrameTextures GetVideoTexture() const override { return {texture_}; }
  [[nodiscard]] std::optional<IVec2> GetVideoSize() const override { return size_; }
  [[nodiscard]] engine::TextureStreamPtr GetVideoFrame() const override { return frame_; }

  void resetDetectFlag() override { classifyHands(false); }
  [[nodiscard]] bool NeedHandDetect() const override { return detect_hand_classify_; }
  void SetCnnSegMark(bool mark) override { cnnSegMark = mark; }
  void SetShow(bool isShow) override;

  bool cnnSegMark = false;

 protected:
  explicit LiveDetector(CameraServices& services) : basedetect(services.context), services_(services) {}

  /// Clears the flags and puts the camera quad on the first layer.
  void startQuad();
  void showTexture(engine::TexturePtr texture);
  /// Hand gestures switch hand classification on; the host is asked for the other actions.
  void activateFiltered(const std::vector<defined::triggerType>& actions, bool log_each);
  /// These two need the frame's size.
  void feedSegments(double def);
  void addHandActions();

  CameraServices& services_;
  std::optional<IVec2> size_;
  engine::TextureStreamPtr frame_;
  engine::TexturePtr texture_;
  std::optional<Faces> faces_;
  std::optional<PersonActions> actions_;

 private:
  void classifyHands(bool on);

  std::optional<dorviknode::QuadNode> quad_;
  bool detect_hand_classify_ = false;
};

}  // namespace kelsa
