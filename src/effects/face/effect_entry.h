#pragma once

#include "camera/detect/videodecet.h"
#include "effects/face/denoise.h"
#include "effects/face/effect_libraries.h"
#include "framework/entry.h"
#include "framework/frame_timer.h"
#include "framework/nodes/camera_node.h"

namespace kelsa {

/// The entry object of a camera effect: it shows the camera's picture, denoised, under the effect that the
/// face-effect library has loaded. Without an effect the picture stands still. A press switches the
/// denoising.
class denoise_test final : public Entry {
 public:
  /// What a desktop without a camera replays.
  static constexpr char kFrameFolder[] = "comm:documents/noise/";
  static constexpr char kFramePattern[] = "output%04d.png";
  static constexpr char kAnnotations[] = "point.txt";
  /// What the desktop loads at the start.
  static constexpr char kSampleEffect[] = "docs:mienlift/football/football.json";

  /// Chooses the detector, which on the desktop opens the camera. Throws std::runtime_error on a platform
  /// that has none.
  denoise_test(Context& context, EffectLibraries libraries);

  bool Initialize() override;
  void OnResizeView(int x, int y, int width, int height) override;
  void Update() override;
  /// The same step as Update, for a host that drives the effect from a timer.
  void Ontime() { Update(); }
  void OnTouch(const engine::TouchInfo& touchinfo) override;
  void Abort() override { stopApplication(); }

  /// From now on draws into the host's frame buffer, whose colour texture has the screen's size.
  void AttachRenderTarget(unsigned fbo, unsigned texture);
  /// The host's camera texture, on Android and iOS.
  void SetVideoTexture(std::optional<IVec2> size, std::optional<unsigned> video);

  /// Returns whether the effect loaded; if not, none is loaded.
  bool MienliftLoadResource(const std::string& path);
  /// Also takes the denoise node's layer out of the render queue.
  bool MienliftUnloadResource();
  [[nodiscard]] bool isloaded() const { return isloaded_; }

 private:
  void CreateCameras(float near, float far, Vec3 pos, Vec3 lookat, Vec3 up);
  void registerWithEngine();
  double Timespan() { return frame_timer_.step(); }

  FrameTimer frame_timer_;
  bool isloaded_ = false;
  dorviknode::CameraNode maincamera_;
  CameraServices services_;
  std::unique_ptr<basedetect> videodecet_;
  std::unique_ptr<FaceEffectLibrary> mienlift_;
  std::unique_ptr<GestureLibrary> palmweave_;
  denoise denoise_;
};

}  // namespace kelsa
