#pragma once

#include <memory>

#include "engine/core/core.h"
#include "framework/base_constants.h"
#include "framework/kelsadebug.h"
#include "framework/kelsajson.h"
#include "framework/sprites/base_touch_event.h"
#include "framework/sprites/picture_shelf.h"
#include "host/game_app.h"
#include "host/vision_modules.h"

namespace kelsa {

namespace engine {
class Engine;
}
namespace host {
class SoundSystem;
}
class Entry;

/// What the host application offers. Whatever it lacks stays null.
struct HostInterfaces {
  host::GameApp game_app;
  host::SoundSystem* sound = nullptr;
  host::VisionModules vision;
};

/// What all sound players share.
struct SoundVolumes {
  double cached = 0;
  int ramp_step = 0;  ///< Of the desktop's simulated volume.
};

/// Everything that a running bundle shares. The engine and the host's interfaces outlive it; it outlives
/// the entry object and every node. For the script thread only.
class Context {
 public:
  Context(engine::Engine& engine, const HostInterfaces& host, DebugSettings debug = {});
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  /// The host module behind AppInvoker: the host's own on Android, a FakeGameApp on Windows, else none.
  [[nodiscard]] const host::GameApp& bridge() const { return bridge_; }

  engine::Engine& engine;
  engine::Core& core;  ///< The same engine, for code that needs no graphics.
  Log& log;
  const HostInterfaces host;
  BaseConstants basedefine;
  DebugHooks kelsadebug;
  JsonCache kelsajson;
  SoundVolumes volumes;
  BaseTouchEvent g_touchEventManage_interface{*this};
  PictureShelf picture_shelf;
  Entry* g_callbackhandle = nullptr;  ///< The entry object, for as long as there is one.

 private:
  std::unique_ptr<host::GameApp::Logic> fake_game_app_;
  host::GameApp bridge_;
};

}  // namespace kelsa
