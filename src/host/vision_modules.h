#pragma once

#include <functional>
#include <memory>

namespace kelsa::host {

class CameraAI;
class CameraCapture;
class DovaShell;
class MachinelearningService;
class SegmentationShell;

/// How many persons the face-effect library follows.
inline constexpr int max_head_target_count = 3;

/// The host's camera and its image analysis; host/vision.h has the classes. Whatever it lacks stays empty,
/// and a factory that is set never gives null.
struct VisionModules {
  template <class T>
  using Factory = std::function<std::unique_ptr<T>()>;

  CameraAI* AI = nullptr;
  Factory<CameraCapture> capture;                ///< Desktop only.
  Factory<DovaShell> dova_shell;                 ///< Desktop only.
  Factory<SegmentationShell> cnn_seg_shell;      ///< `CnnSegShell`, used on the desktop.
  Factory<SegmentationShell> upper_seg_service;  ///< `UpperSegService`, used on devices.
  Factory<MachinelearningService> machinelearning_service;
};

}  // namespace kelsa::host
