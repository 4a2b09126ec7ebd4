#include "camera/detect/camera_detector.h"

#include <stdexcept>
#include <utility>

#include "camera/detect/landmarks.h"
#include "engine/scene/engine.h"

namespace kelsa {

bool windowsvideodetect_camera::TryOpenCamera() {
  if (std::exchange(tried_camera_, true)) return capture_ != nullptr;
  if (context_.host.vision.capture) capture_ = context_.host.vision.capture();
  if (capture_ && capture_->Open(context_.engine.GetResolution(), 0)) return true;
  capture_.reset();
  context_.log.ERROR("fail to open the camera!");
  return false;
}

void windowsvideodetect_camera::start(const std::string& /*imagedoc*/, const std::string& /*imagefile*/,
                                      const std::string& /*pointfile*/) {
  if (!capture_) throw std::logic_error("the camera detector needs an open camera");
  frame_ = capture_->frame();
  size_ = frame_->size;
  texture_ = std::make_shared<engine::TextureEntity>(frame_);
  startQuad();
  landmarks_ = makeLandmarkDetector(context_);
  if (landmarks_) landmarks_->SetEnableDynamicExpression(true);
  faces_.emplace();
  actions_.emplace();
  overlay_.emplace(context_, services_.queue, host::kFaceKeyPoints);
}

bool windowsvideodetect_camera::Update(double def) {
  if (!overlay_ || !capture_->nextFrame()) return false;
  frame_ = capture_->frame();
  texture_->SubstituteTextureBuffer(frame_);
  actions_.emplace();
  if (landmarks_) readFaces();
  feedSegments(def);
  addHandActions();
  overlay_->show(GetFaces());
  runNewframeCallbacks();
  return true;
}

void windowsvideodetect_camera::readFaces() {
  faces_ = detectFaces(*landmarks_, frame_, *size_);
  for (int i = 1; i <= std::ssize(*faces_); ++i) {
    const Vec4 edges = landmarks_->GetRect(i);
    const PixelRect rect{edges[0], edges[1], edges[2], edges[3]};
    Actions& person = actions_->emplace_back();
    for (const int code : landmarks_->GetAction(i)) {
      person.emplace_back(*size_, defined::triggerType{code}, rect.center(), rect);
    }
  }
}

void windowsvideodetect_camera::ActiveActions(const std::vector<defined::triggerType>& actions) {
  activateFiltered(actions, /*log_each=*/false);
}

void windowsvideodetect_camera::SetCnnSegMark(bool mark) {
  LiveDetector::SetCnnSegMark(mark);
  if (services_.cnnseg) services_.cnnseg->SetCnnSegMark(mark);
}

void windowsvideodetect_camera::SetDebugPointShow(bool isShow) {
  if (overlay_) overlay_->wanted = isShow;
}

}  // namespace kelsa
