#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "apps/effects/command_log.h"
#include "desktop/sound/sound_system.h"
#include "desktop/vision/desktop_vision.h"
#include "engine/scene/engine.h"
#include "framework/entry.h"

namespace kelsa::desktop {

struct OffscreenSettings {
  using Loader = std::function<std::unique_ptr<Entry>(Context&)>;

  IVec2 size{720, 1280};
  Platform platform = Platform::Android;
  engine::Folders folders = engine::Folders::besideProgram(".");
  std::uint32_t seed = 1;
  std::string camera;         ///< What the camera shows; see makeCapture.
  HostInterfaces interfaces;  ///< Its vision modules and its sound are replaced by the desktop's.
  std::shared_ptr<engine::Surface> surface;  ///< A window, for a caller that shows the frames itself.
  AudioOutput audio = AudioOutput::Silent;
  Loader load_bundle;  ///< Without one, the entry object only serves the callbacks of workers and tasks.
};

/// A host without a window: an engine that knows the post effects, a context and a started entry object. Its
/// clock moves only with the frames that it runs. Declare it before the nodes that live in it.
class OffscreenHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 30;

  OffscreenHost(CommandLog& log, const OffscreenSettings& settings);

  /// Runs the logic of frames, each once the workers have finished, and then `update` with the time step.
  /// Nothing is drawn.
  void runFrames(int count, const std::function<void(double)>& update = {},
                 double seconds_each = kFrameSeconds);

  /// Draws a frame and reads the screen.
  [[nodiscard]] engine::TextureStream drawScreen();

  /// Throws instead of writing when an error has been logged.
  void savePng(const engine::TextureStream& image, const std::filesystem::path& file);

  CommandLog& log;
  engine::ManualClock clock;
  engine::Engine engine;
  DesktopVision vision;
  SoundSystem sound;
  Context context;

 private:
  std::unique_ptr<Entry> entry_;
};

}  // namespace kelsa::desktop
