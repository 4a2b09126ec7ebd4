#include "camera/detect/android_detector.h"

#include <fmt/core.h>

#include "camera/detect/body_points.h"
#include "camera/detect/number_reader.h"
#include "host/vision.h"

namespace kelsa {

void androidvideodetect::start(const std::string& /*imagedoc*/, const std::string& /*imagefile*/,
                               const std::string& /*pointfile*/) {
  use_qmr_signal_ = true;
  startQuad();
}

void androidvideodetect::SetTexture(std::optional<IVec2> size, std::optional<unsigned> texid) {
  if (size) context_.log.LOG(fmt::format("video size w: {} h: {}", size->x, size->y));
  size_ = size && size->x > 0 && size->y > 0 ? size : std::nullopt;
  if (size_ && texid) {
    showTexture(std::make_shared<engine::TextureEntity>(*texid, *size_));
  } else {
    context_.log.ERROR("empty size or texid");
  }
}

bool androidvideodetect::Update(double def) {
  if (host::CameraAI* ai = context_.host.vision.AI; ai && size_) {
    // Hair segmentation needs this frame's faces, and the hand actions need this frame's segmentation.
    readFaces(ai->GetRawarray());
    readBodyPoints(ai->GetKeyPoints());
    frame_ = ai->Next420PFrame();
    feedSegments(def);
    readActions(ai->GetMotionResult());
    addHandActions();
  }
  runNewframeCallbacks();
  return true;
}

void androidvideodetect::readFaces(std::span<const double> numbers) {
  constexpr std::size_t kPerFace = 2 * host::kFaceKeyPoints + 3;
  faces_.emplace();
  key_point_array_.clear();
  NumberReader reader(numbers);
  while (reader.has(kPerFace)) {
    faceinfo& face = faces_->emplace_back(*size_);
    for (int i = 0; i < host::kFaceKeyPoints; ++i) {
      const PixelPoint pixel = reader.point();
      face.GetKeypointArray().push_back(toRelative(pixel, *size_));
      key_point_array_.emplace_back(pixel.vec());
    }
    const auto [pitch, roll, yaw] = reader.angles();
    face.PushRotation(pitch, roll, yaw);
  }
  if (reader.has(1)) {
    context_.log.ERROR(fmt::format("GetRawarray: {} numbers, but a face has {}; the last {} are dropped",
                                   numbers.size(), kPerFace, reader.remaining()));
  }
}

void androidvideodetect::readBodyPoints(std::vector<double> numbers) {
  numbers.resize(2 * countBodyPoints(context_.log, "GetKeyPoints", numbers));
  bodypoints_ = std::move(numbers);
}

void androidvideodetect::readActions(std::span<const double> numbers) {
  constexpr std::size_t kPerAction = 7;
  actions_.emplace(host::max_head_target_count);
  NumberReader reader(numbers);
  for (std::size_t person = 0; reader.has(1); ++person) {
    if (person == actions_->size()) actions_->emplace_back();
    Actions& actions = (*actions_)[person];
    const double count = reader.number();
    while (actions.size() + 1 <= count && reader.has(kPerAction)) {
      const defined::triggerType code = defined::toTriggerType(reader.number());
      const PixelPoint center = reader.point();
      actions.emplace_back(*size_, code, center, reader.rect());
    }
    if (actions.size() != count) {
      context_.log.ERROR(
          fmt::format("GetMotionResult: person {} announces {} actions but has {}; the rest is dropped",
                      person + 1, count, actions.size()));
      return;
    }
  }
}

void androidvideodetect::ActiveActions(const std::vector<defined::triggerType>& actions) {
  if (!hostTakesActions()) return;
  use_qmr_signal_ ? activateFiltered(actions, /*log_each=*/true) : basedetect::ActiveActions(actions);
}

std::vector<double> androidvideodetect::GetNewFaceLandMark() const {
  std::vector<double> numbers;
  if (!faces_) return numbers;
  for (const faceinfo& face : *faces_) {
    for (const RelativePoint relative : face.GetKeypointArray()) {
      const PixelPoint pixel = face.toAbsoluteCoordinates(relative);
      numbers.insert(numbers.end(), {pixel.x, pixel.y});
    }
  }
  return numbers;
}

void androidvideodetect::switchHandSignal(bool useQMR) {
  context_.log.ERROR(fmt::format("videodecet:switchHandSignal = {}", useQMR));
  use_qmr_signal_ = useQMR;
}

}  // namespace kelsa
