#pragma once

#include <functional>
#include <memory>
#include <string>

// The libraries that a host brings for the camera-effect entry. src/desktop/mienlift has the desktop's.

namespace kelsa {

class basedetect;
struct CameraServices;
namespace dorviknode {
class CameraNode;
}

/// Loads an effect's configuration and plays it on the tracked faces. `camera` is the main camera.
class FaceEffectLibrary {
 public:
  virtual ~FaceEffectLibrary() = default;

  /// Once, after the render queue's and the detector's.
  virtual void Initialize(dorviknode::CameraNode& camera) = 0;
  /// The path has the form "docs:mienlift/NAME/NAME.json". Returns whether it loaded.
  virtual bool LoadConfig(const std::string& path) = 0;
  /// Each frame while an effect is loaded, after the detector's. `dt` is in seconds.
  virtual void Update(double dt, dorviknode::CameraNode& camera) = 0;
  virtual void OnResizeView(int width, int height) = 0;
  virtual void ReleaseResource() = 0;
};

/// Gesture animations. The entry holds the library and asks nothing of it.
class GestureLibrary {
 public:
  virtual ~GestureLibrary() = default;
};

struct EffectLibraries {
  /// Never gives null. Both arguments outlive the result.
  std::function<std::unique_ptr<FaceEffectLibrary>(CameraServices&, basedetect&)> mienlift;
  std::unique_ptr<GestureLibrary> palmweave;
};

}  // namespace kelsa
