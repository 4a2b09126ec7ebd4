/*
 * Connects an effect's configuration to the two parts that carry it out, the face reshaping and
 * the behaviour trees. Initialize must come first, as it supplies the camera that the trees load
 * with. Loading releases the previous effect, reads the file and starts both parts, and each frame
 * then goes to the trees.
 */
#include "desktop/mienlift/mienlift.h"

#include <stdexcept>

#include "desktop/mienlift/palmweave.h"
#include "framework/nodes/camera_node.h"

namespace kelsa::desktop {

// The driver is given postures_, which is declared before it and so is constructed earlier and
// destroyed later.
mienlift::mienlift(CameraServices& services, basedetect& detector, arbor::Runtime::LogLine tree_log)
    : postures_(services.context.core.timers),
      services_(services),
      detector_(detector),
      facelift_(services.context, detector),
      driver_(services.context, detector, postures_, std::move(tree_log)) {}

void mienlift::Initialize(dorviknode::CameraNode& camera) {
  camera_ = &camera;
  detector_.AddNewframeCallback(facelift_.NewframeCallback());
}

bool mienlift::LoadConfig(const std::string& path) {
  ReleaseResource();
  try {
    start(readEffectConfig(services_.context, path));
    return true;
  } catch (const std::exception& error) {
    services_.context.log.ERROR(error.what());
    // Part of the effect may have started: if the second tree fails, the first is already in the
    // driver and is dropped here.
    ReleaseResource();
    return false;
  }
}

void mienlift::start(const EffectConfig& config) {
  // LoadConfig catches this too, so a caller sees an error line and false.
  if (!camera_) throw std::logic_error("mienlift cannot load an effect before Initialize");
  detector_.SetDebugPointShow(config.keypoints);
  for (const std::string& tree : config.trees) driver_.load(tree, *camera_);
  // An effect without levels leaves the reshaping uninitialized.
  if (config.reshape.empty()) return;
  facelift_.Initialize(services_.queue.GetCamera(renderqueue::CAMERA_LAYER_ZERO));
  for (const auto& [kind, level] : config.reshape) facelift_.setWarpLevel(kind, level);
}

// The trees got their camera when they were loaded, so the one passed here is not used.
void mienlift::Update(double dt, dorviknode::CameraNode& /*camera*/) {
  driver_.update(dt);
}

// Heads are fitted through the camera's projection, before it next draws.
void mienlift::OnResizeView(int /*width*/, int /*height*/) {
  if (camera_) camera_->Recalculate();
}

void mienlift::ReleaseResource() {
  driver_.release();
  facelift_.Release();
  if (detector_.NeedHandDetect()) detector_.resetDetectFlag();
}

// The first library is a maker, called later with the services and the detector; the second is
// built at once.
EffectLibraries effectLibraries(const arbor::Runtime::LogLine& tree_log) {
  return {.mienlift =
              [tree_log](CameraServices& services, basedetect& detector) {
                return std::make_unique<mienlift>(services, detector, tree_log);
              },
          .palmweave = std::make_unique<palmweave::gestureanimation>()};
}

}  // namespace kelsa::desktop
