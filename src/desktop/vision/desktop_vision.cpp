/*
 * Serves camera pictures and face data in two ways. modules() hands out factories for captures and
 * analysis shells, while presentHostFrame() draws frames from one capture into a texture and keeps
 * an I420 copy, from which the private overrides compute their numbers. Both ways share one
 * tracker.
 */
#include "desktop/vision/desktop_vision.h"

#include "desktop/vision/capture.h"
#include "desktop/vision/images.h"
#include "desktop/vision/services.h"

namespace kelsa::desktop {

DesktopVision::DesktopVision(engine::Engine& engine, std::string source)
    : engine_(engine), source_(std::move(source)), tracker_(engine.log) {}

// The factories and AI point back to this object, so it must outlive them.
host::VisionModules DesktopVision::modules() {
  const auto make_segmentation = [this] { return makeSegmentationShell(tracker_); };
  return {.AI = this,
          .capture = [this] { return makeCapture(engine_, source_); },
          .dova_shell = [this] { return makeDovaShell(tracker_); },
          .cnn_seg_shell = make_segmentation,
          .upper_seg_service = make_segmentation,
          .machinelearning_service = makeMachinelearningService};
}

std::optional<DesktopVision::CameraTexture> DesktopVision::presentHostFrame() {
  if (!host_camera_) {
    host_camera_ = makeCapture(engine_, source_);
    // A failed open is not tried again: host_camera_ is set by then, and texture_ stays empty, so
    // later calls return nothing.
    if (host_camera_->Open(engine_.GetResolution(), 0)) texture_.emplace(nullptr);
  }
  if (!texture_) return std::nullopt;
  // A still picture comes as the same frame again, and keeps its faces that way.
  if (host_camera_->nextFrame() && host_camera_->frame() != texture_->GetSourceStream()) {
    texture_->SubstituteTextureBuffer(host_camera_->frame());
    // The tracker tells frames apart by pointer, so a new stream here is what sets off a new
    // search.
    i420_ = std::make_shared<engine::TextureStream>(toI420(*host_camera_->frame()));
  }
  return CameraTexture{texture_->GetSize(), texture_->bind(engine_.graphics.activate())};
}

std::vector<KeyPoints> DesktopVision::hostFaces() {
  return tracker_.facesIn(i420_, host::max_head_target_count);
}

std::vector<double> DesktopVision::GetRawarray() {
  std::vector<double> numbers;
  for (const KeyPoints& face : hostFaces()) {
    for (const Vec2 point : face) numbers.insert(numbers.end(), {point.x, point.y});
    const Vec3 angles = headAngles(face);
    numbers.insert(numbers.end(), {angles[0], angles[1], angles[2]});
  }
  return numbers;
}

std::vector<double> DesktopVision::GetMotionResult() {
  std::vector<double> numbers;
  for (const KeyPoints& face : hostFaces()) {
    std::vector<int> codes = expressions(face);
    std::erase_if(codes, [this](int code) { return !active_actions_.contains(code); });
    // The count comes first, even when it is 0, to show where the next face starts: one face with
    // one active code gives 1 + 7 = 8 numbers.
    numbers.push_back(static_cast<double>(codes.size()));
    const auto [min, max] = boundsOf(face);
    const Vec2 center = (min + max) / 2.0F;
    for (const double code : codes)
      numbers.insert(numbers.end(), {code, center.x, center.y, min.x, min.y, max.x, max.y});
  }
  return numbers;
}

// Adds to the codes of earlier calls; until the first one, each face reports a count of 0.
void DesktopVision::ActiveActions(std::span<const int> trigger_types) {
  active_actions_.insert(trigger_types.begin(), trigger_types.end());
}

}  // namespace kelsa::desktop
