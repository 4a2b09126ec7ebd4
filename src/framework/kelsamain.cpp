/*
 * Runs a game's life cycle: Initialize builds the camera, both controllers and the link to the
 * host, and the later callbacks pass frames, sizes, touches and messages on to them. The
 * controllers exist only from Initialize on, so it has to come before the callbacks that use them.
 * Time reaches the controllers through `frame_timer_`, which OnPause stops and OnResume restarts
 * together with the engine's timers.
 */
#include "framework/kelsamain.h"

#include <fmt/core.h>

#include "engine/core/guarded.h"
#include "engine/scene/engine.h"
#include "engine/scene/transform_component.h"
#include "framework/main_camera.h"
#include "framework/utility.h"

namespace kelsa {
namespace {

constexpr double kRateReportSeconds = 3;

}  // namespace

kelsamain::kelsamain(Context& context)
    : Entry(context), frame_timer_(context.core.timers, kRateReportSeconds, [this](double rate) {
        // The timer is built before there is an invoker, which Initialize creates only near its
        // end; until then a rate is dropped.
        if (app_invoker_) app_invoker_->reportFps(rate);
      }) {}

kelsamain::~kelsamain() = default;

bool kelsamain::Initialize() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Initialize");
  Log& log = context_.log;
  log.debug_log("Initialize begins at %d", context_.core.clock.wallTime());
  frame_timer_.restart();
  createMainCamera();
  log.debug_log("AddSynchronizeUpdateCallback");
  registerFrameCallbacks(UpdateMode::Synchronous);
  context_.engine.action_accuracy = 0.001;
  context_.engine.dynamic_batching = true;

  logic_controller_ = logicControllerCreator();
  render_controller_ = renderControllerCreator();
  // Started ahead of the two calls below, so that scopes opened inside them appear in the profile.
  context_.kelsadebug.PROFILER_START();
  logic_controller_->Initialize();
  render_controller_->Preload();

  // The host is told last, when both controllers are ready for what it may send in return.
  app_invoker_.emplace(context_).initFinished("{}");
  log.debug_log("Initialize ends at %d", context_.core.clock.wallTime());
  return true;
}

void kelsamain::createMainCamera() {
  maincamera_ = std::make_unique<engine::Node>();
  maincamera_->add<engine::TransformComponent>();
  auto& camera = maincamera_->add<engine::CameraComponent>(context_.engine);
  camera.CreateRealCameraProjection(0.01F, 10);
  activateMainCamera(camera, {0, 0, 1}, {0, 0, 0});
}

void kelsamain::OnResizeView(int /*x*/, int /*y*/, int width, int height) {
  Log& log = context_.log;
  log.debug_log("OnResizeView w:%d h:%d", width, height);
  if (width <= 0 || height <= 0) return;
  // A mismatch is only logged; the layout below goes ahead with the size given.
  if (const IVec2 drawn = context_.engine.GetResolution(); drawn != IVec2(width, height)) {
    // The engine draws and converts touches at its own size, which only the host sets.
    log.WARNING(
        fmt::format("OnResizeView: the scene is laid out for {} x {}, but the engine draws {} x {}; "
                    "set the engine's resolution first",
                    width, height, drawn.x, drawn.y));
  }
  // The new size and scale must be in place before OnWindowCreated, which would otherwise lay out
  // the scene by the old ones.
  context_.basedefine.updateWindowSize(width, height);
  log.debug_log("OnResizeView update global scale to:%s", numberText(context_.basedefine.globalscale));
  render_controller_->OnWindowCreated();
  log.debug_log("render controller initialize finish");
  // Comes after the layout because a host may answer at once, as `FakeGameApp::SurfaceUpdated`
  // does by calling OnData before it returns.
  if (app_invoker_) app_invoker_->surfaceUpdated();
}

void kelsamain::Update() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Update");
  // Taken outside the guarded part, so the time base moves on whatever becomes of the controllers'
  // updates, and a failed frame does not lengthen the next step.
  const double dt = frame_timer_.step();
  runUnlessRunning([&] {
    // Guarded by itself, so that the picture keeps moving while the logic fails.
    runGuarded(context_.log, "Update", [&] { logic_controller_->OnUpdate(dt); });
    render_controller_->OnUpdate(dt);
  });
}

void kelsamain::OnTouch(const engine::TouchInfo& touch) {
  context_.log.debug_log("OnTouch called");
  const DebugHooks::Scope scope(context_.kelsadebug, "OnTouch");
  render_controller_->OnTouch(touch);
}

bool kelsamain::OnData(std::string_view text) {
  context_.log.debug_log("JSON:%s", text);
  const DebugHooks::Scope scope(context_.kelsadebug, "OnData");
  runGuarded(context_.log, "OnData", [&] { logic_controller_->OnData(text); });
  // True even if the controller failed, as the error ends in the log.
  return true;
}

bool kelsamain::OnPause() {
  frame_timer_.stop();
  context_.log.debug_log("OnPause");
  // The flag lets repeated calls through once. It starts out true, so an OnPause before the first
  // OnResume leaves the timers alone, and that first OnResume calls Resume without an earlier
  // Pause.
  if (!std::exchange(timer_pause_, true)) context_.core.timers.Pause();
  context_.engine.collect();
  return true;
}

bool kelsamain::OnResume() {
  context_.log.debug_log("OnResume");
  if (std::exchange(timer_pause_, false)) context_.core.timers.Resume();
  // A new time base keeps the time spent in the background out of the next step, which would
  // otherwise reach the controllers as one long jump.
  frame_timer_.restart();
  return true;
}

void kelsamain::Abort() {
  // Each exit has its own guard, so an error in the logic controller still lets the render
  // controller exit and the application stop. The logic goes first, as it may still use what the
  // render controller shows.
  runGuarded(context_.log, "Exit", [&] { logic_controller_->Exit(); });
  runGuarded(context_.log, "Exit", [&] { render_controller_->Exit(); });
  stopApplication();
}

}  // namespace kelsa
