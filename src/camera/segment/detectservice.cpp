/*
 * A fetch with a run pending turns the latest frame and the face key points into one list, which
 * is kept in pointarray_ and lent out by pointer. Initialisation must succeed first, because
 * shouldRun is what guards detection_. A run without a frame or a result leaves the earlier list
 * in place.
 */
#include "camera/segment/detectservice.h"

#include <fmt/core.h>

#include "framework/context.h"

namespace kelsa {

void detectservice::InitCnnDetection(int w, int h) {
  if (!context_.host.vision.machinelearning_service) {
    context_.log.ERROR("detection=nil; DetectShell=nil");
    return;
  }
  const int code = defined::nativeCode(detect_type_);
  detection_ = makeService(code, code);
  const int status = detection_->Init(w, h);
  finishInit(status, {w, h});
  if (!initialised_) context_.log.ERROR(fmt::format("detection:Init fail r={}", status));
}

void detectservice::OnResizeView(int w, int h) {
  if (!context_.host.vision.machinelearning_service) return;
  context_.log.LOG(fmt::format("detectservice ({},{})->({},{})", size_.x, size_.y, w, h));
  size_ = {w, h};
}

const std::vector<Vec2>* detectservice::Update(const engine::TextureStreamPtr& ts, double /*def*/) {
  if (shouldRun()) run(ts);
  return pointarray_ ? &*pointarray_ : nullptr;
}

void detectservice::run(const engine::TextureStreamPtr& ts) {
  if (!ts) {
    context_.log.WARNING("detectservice:_Update NO ts");
    return;
  }
  auto result = detection_->Run(faces_.GetPixelFacekeypointArray(), ts);
  if (!result) return;
  // Leaving newupd_ set is what makes the other types run again at the next fetch, even on the
  // same frame.
  if (detect_type_ == defined::detectType::HandClassify) {
    newupd_ = false;
  } else {
    for (Vec2& point : *result) point = ToRelativeCoordinates(point.x, point.y).vec();
  }
  // A pointer from an earlier Update now shows this list, but references to its old elements are
  // no longer valid.
  pointarray_ = std::move(result);
}

RelativePoint detectservice::ToRelativeCoordinates(double x, double y) const {
  return toRelative(PixelPoint(x, y), size_);
}

}  // namespace kelsa
