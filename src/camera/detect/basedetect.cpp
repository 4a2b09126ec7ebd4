#include "camera/detect/basedetect.h"

#include "framework/context.h"
#include "host/vision.h"

namespace kelsa {

void basedetect::Initialize(const std::string& imagedoc, const std::string& imagefile,
                            const std::string& pointfile) {
  callbacks_.clear();
  start(imagedoc, imagefile, pointfile);
}

const actioninfo* basedetect::isAction(defined::triggerType code) const {
  const PersonActions* persons = GetActions();
  if (!persons) return nullptr;
  for (const Actions& person : *persons) {
    for (const actioninfo& action : person) {
      if (action.GetActionID() == code) return &action;
    }
  }
  return nullptr;
}

std::vector<Vec2> basedetect::GetPixelFacekeypointArray() {
  std::vector<Vec2> points;
  if (const Faces* faces = GetFaces()) {
    for (const faceinfo& face : *faces) {
      for (const PixelPoint point : face.GetPixelKeypointArray()) points.emplace_back(point.vec());
    }
  }
  return points;
}

void basedetect::UpdateKeypoints(int idx, std::span<const RelativePoint> points) {
  Faces* faces = GetFaces();
  if (faces && idx >= 1 && idx <= std::ssize(*faces)) (*faces)[idx - 1].UpdateKeypoints(points);
}

void basedetect::ActiveActions(const std::vector<defined::triggerType>& actions) {
  if (!hostTakesActions()) return;
  std::vector<int> codes;
  codes.reserve(actions.size());
  for (const defined::triggerType action : actions) codes.push_back(static_cast<int>(action));
  context_.host.vision.AI->ActiveActions(codes);
}

bool basedetect::hostTakesActions() const {
  const host::CameraAI* ai = context_.host.vision.AI;
  if (ai && ai->hasActiveActions()) return true;
  context_.log.WARNING("function wimoapp.AI.ActiveActions not found");
  return false;
}

void basedetect::AddNewframeCallback(const NewframeCallback& func) {
  callbacks_.push_back(func);
}

void basedetect::RemoveNewframeCallback(const NewframeCallback& func) {
  std::erase_if(callbacks_, [&](const auto& held) { return held.lock() == func; });
}

void basedetect::runNewframeCallbacks() {
  std::erase_if(callbacks_, [](const auto& held) { return held.expired(); });
  // Over a copy: a callback may add or remove callbacks.
  for (const auto& held : std::vector(callbacks_)) {
    if (const auto callback = held.lock(); callback && *callback) (*callback)();
  }
}

}  // namespace kelsa
