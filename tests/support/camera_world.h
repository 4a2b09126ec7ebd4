#pragma once

#include "camera/camera_services.h"
#include "framework/nodes/camera_node.h"
#include "tests/support/pixels.h"
#include "tests/support/scripted_vision.h"
#include "tests/support/world.h"

namespace kelsa::test {

/// A started world with a scripted host, a running texture loader and an initialised render queue.
struct CameraWorld {
  explicit CameraWorld(Platform platform = Platform::Android, IVec2 size = {64, 64})
      : world({.platform = platform, .host = {.vision = script.modules()}}) {
    world.start(size);
    maincamera.SetSequence(kMainSequence);
    services.loader.Initialize();
    services.queue.Initialize(maincamera);
  }

  /// Lets the workers finish and delivers their results.
  void settle() { world.engine.mailbox.settle(); }

  [[nodiscard]] Rgba screenAt(int x, int y) { return pixelAt(drawScreen(world.engine), x, y); }

  /// Writes 2 x 2 pictures under "root:" whose red is their number. `name` formats that number.
  void writeFrames(const std::string& name, int first, int count) const {
    for (int number = first; number < first + count; ++number) {
      engine::writePng(solidImage({2, 2}, {number, 0, 0, 255}),
                       world.root.path() / fmt::format(fmt::runtime(name), number));
    }
  }

  /// Behind the entry object's own camera.
  static constexpr int kMainSequence = 100;

  ScriptedVision script;
  World world;
  CapturedLog& log = world.log;
  dorviknode::CameraNode maincamera{world.context};
  CameraServices services{world.context};
};

}  // namespace kelsa::test
