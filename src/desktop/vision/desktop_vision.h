#pragma once

#include <set>
#include <string>

#include "desktop/vision/face_tracker.h"
#include "engine/gfx/texture.h"
#include "engine/scene/engine.h"

namespace kelsa::desktop {

/// The camera and the image analysis of a desktop host. Make it after the engine and before the context,
/// whose HostInterfaces take its `modules()`.
class DesktopVision : private host::CameraAI {
 public:
  struct CameraTexture {
    IVec2 size;
    unsigned id;
  };

  /// `source` is what the camera shows; see makeCapture.
  explicit DesktopVision(engine::Engine& engine, std::string source = {});
  DesktopVision(const DesktopVision&) = delete;
  DesktopVision& operator=(const DesktopVision&) = delete;

  [[nodiscard]] host::VisionModules modules();

  /// For the Android and iOS profiles, where the host runs the camera: call it before each frame. The first
  /// call opens the source. It puts the latest picture into one GL texture, for the detector's SetTexture,
  /// and the camera AI then reports on that picture. Nothing when the source does not open.
  std::optional<CameraTexture> presentHostFrame();

 private:
  std::vector<double> GetRawarray() override;
  std::vector<double> GetKeyPoints() override { return {}; }
  host::Frame Next420PFrame() override { return i420_; }
  std::vector<double> GetMotionResult() override;
  void ActiveActions(std::span<const int> trigger_types) override;

  [[nodiscard]] std::vector<KeyPoints> hostFaces();

  engine::Engine& engine_;
  std::string source_;
  FaceTracker tracker_;
  std::unique_ptr<host::CameraCapture> host_camera_;
  std::optional<engine::TextureEntity> texture_;
  host::Frame i420_;
  std::set<int> active_actions_;
};

}  // namespace kelsa::desktop
