/*
 * Connects the camera, the video detector, the face-effect library and the denoise node into one
 * entry object. Initialize brings them up in order of dependence and registers the frame callback.
 * From then on Update steps the detector and then the library, but only while isloaded_ is set.
 * Loading and unloading an effect change that flag, and a press reaches only the denoise node.
 */
#include "effects/face/effect_entry.h"

#include <stdexcept>

#include <fmt/core.h>

#include "camera/sequence/async_texture.h"
#include "engine/scene/engine.h"
#include "framework/utility.h"

namespace kelsa {
namespace {

constexpr double kRateReportSeconds = 5;
constexpr double kDeviceSequenceFps = 15;

}  // namespace

// The effect library is made in the body because it takes a reference to the detector, which has
// to be tested for null first. Members are destroyed in reverse order of declaration, so the
// library goes before the detector and the services it was given.
denoise_test::denoise_test(Context& context, EffectLibraries libraries)
    : Entry(context),
      frame_timer_(context.core.timers, kRateReportSeconds,
                   [&log = context.log](double rate) { log.LOG("logic fps " + numberText(rate)); }),
      maincamera_(context),
      services_(context),
      videodecet_(chooseVideoDetector(services_)),
      palmweave_(std::move(libraries.palmweave)),
      denoise_(context, services_.queue) {
  if (!videodecet_) throw std::runtime_error("this platform has no video detector");
  mienlift_ = libraries.mienlift(services_, *videodecet_);
  // Only the log line: compiled code has nothing to turn off.
  if (context.core.platform == Platform::Android || context.kelsadebug.PROFILER)
    context.log.LOG("turn off jit");
}

// Returns true even if the sample effect fails to load; Update then does nothing until a later
// load succeeds.
bool denoise_test::Initialize() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Initialize");
  isloaded_ = false;
  services_.loader.Initialize();
  // The order matters from here on: the queue takes the camera that is set up here, the library
  // follows the queue and the detector, and the denoise node needs an initialized queue.
  CreateCameras(0.1F, 10, {0, 0, 0}, {0, 0, -1}, {0, 1, 0});
  services_.queue.Initialize(maincamera_);
  videodecet_->Initialize(kFrameFolder, kFramePattern, kAnnotations);
  mienlift_->Initialize(maincamera_);
  if (context_.core.platform == Platform::Windows) {
    MienliftLoadResource(kSampleEffect);
  } else {
    AsyncTexture::SetMaxfps(services_.loader, kDeviceSequenceFps);
  }
  denoise_.Initialize();
  registerWithEngine();
  // Restarted after the loading above, so that the first dt does not include it.
  frame_timer_.restart();
  context_.log.LOG("initialize done");
  context_.kelsadebug.PROFILER_START();
  return true;
}

void denoise_test::CreateCameras(float near, float far, Vec3 pos, Vec3 lookat, Vec3 up) {
  maincamera_.CreateRealCameraProjection(near, far);
  maincamera_.LookAt(pos, lookat, up);
  maincamera_.Recalculate();
  maincamera_.Activate();
}

void denoise_test::registerWithEngine() {
  const DebugHooks& switches = context_.kelsadebug;
  const bool watched = context_.core.platform == Platform::Windows && (switches.DEBUG || switches.PROFILER);
  context_.log.LOG(watched ? "AddSynchronizeUpdateCallback" : "AddAsynchronousUpdateCallback");
  registerFrameCallbacks(watched ? UpdateMode::Synchronous : UpdateMode::Asynchronous);
}

void denoise_test::OnResizeView(int /*x*/, int /*y*/, int width, int height) {
  mienlift_->OnResizeView(width, height);
}

void denoise_test::Update() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Update");
  // Holds back the detector too, not just the library.
  if (!isloaded_) return;
  runUnlessRunning([this] {
    // Read inside the guarded step, so a call that is skipped does not step the timer.
    const double dt = Timespan();
    videodecet_->Update(dt);
    mienlift_->Update(dt, maincamera_);
  });
}

void denoise_test::OnTouch(const engine::TouchInfo& touchinfo) {
  const DebugHooks::Scope scope(context_.kelsadebug, "OnTouch");
  // Each pressed point switches once, so two presses in one event cancel out.
  for (const engine::TouchPoint& point : touchinfo.points) {
    if (point.type == engine::TouchType::TT_PRESS) denoise_.Switch();
  }
}

void denoise_test::AttachRenderTarget(unsigned fbo, unsigned texture) {
  context_.log.LOG(fmt::format("platform android, fbo:{}", fbo));
  const engine::RenderTargetMetadata metadata{.size = context_.engine.GetResolution(),
                                              .clear_color = {0, 1, 1, 1}};
  maincamera_.AttachRenderTarget(
      std::make_shared<engine::RenderTargetEntity>(context_.engine.graphics, metadata, fbo, texture));
}

void denoise_test::SetVideoTexture(std::optional<IVec2> size, std::optional<unsigned> video) {
  videodecet_->SetTexture(size, video);
}

bool denoise_test::MienliftLoadResource(const std::string& path) {
  const DebugHooks::Scope scope(context_.kelsadebug, "MienliftLoadResource");
  // A failed load also clears the flag that an earlier effect left set, which stops Update.
  isloaded_ = mienlift_->LoadConfig(path);
  context_.engine.collect();
  return isloaded_;
}

bool denoise_test::MienliftUnloadResource() {
  const DebugHooks::Scope scope(context_.kelsadebug, "MienliftUnloadResource");
  // Cleared before the release, so that a later Update does not reach a library without resources.
  // The collection comes last, when library and queue have let go.
  isloaded_ = false;
  mienlift_->ReleaseResource();
  services_.queue.Clear();
  context_.engine.collect();
  return true;
}

}  // namespace kelsa
