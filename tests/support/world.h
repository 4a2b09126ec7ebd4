#pragma once

#include <memory>

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "framework/kelsamain.h"
#include "tests/support/captured_log.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {

struct WorldSettings {
  Platform platform = Platform::Android;
  std::filesystem::path docs;  ///< The folder behind "docs:"; the built assets when empty.
  std::uint32_t seed = 1;
  int worker_count = 2;
  HostInterfaces host;  ///< Without a `game_app.logic` of its own, the world's recording host serves.
  DebugSettings debug;
};

/// A fresh engine and context for one test. Declare it before the nodes that live in it.
class World {
 public:
  explicit World(const WorldSettings& settings = {});

  /// Starts a kelsamain as a host would: Initialize, resize, resume. A missing controller does nothing.
  kelsamain& start(IVec2 size = {720, 1280}, std::shared_ptr<LogicControllerBase> logic = nullptr,
                   std::shared_ptr<RenderControllerBase> render = nullptr);

  /// Tells the engine and the entry object, if there is one.
  void resize(IVec2 size);

  /// Runs the logic of frames, each once the workers have finished. Nothing is drawn.
  void runFrames(int count, double seconds_each = 1.0 / 60);

  /// A press in the next frame, in pixels from the top-left corner.
  void tap(Vec2 pixel);

  CapturedLog log;
  TempDir root;  ///< The folder behind "root:".
  engine::ManualClock clock;
  RecordingHost host;
  engine::Engine engine;
  Context context;

 private:
  std::unique_ptr<kelsamain> entry_;
};

}  // namespace kelsa::test
