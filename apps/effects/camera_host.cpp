/*
 * Stands in for the platform's own host around one effect entry. cameraSettings first finds a
 * camera and its size, since the screen has to be made at that size; the constructor then builds
 * the engine, catches the entry as its bundle is loaded, and loads the effect. After that a caller
 * repeats step and draw, with press in between. On Android the host also feeds the entry a camera
 * texture and a render target of its own.
 */
#include "apps/effects/camera_host.h"

#include "apps/effects/studio.h"
#include "camera/sequence/frame_pattern.h"
#include "desktop/mienlift/mienlift.h"
#include "effects/face/effect_entry.h"

namespace kelsa::desktop {

OffscreenSettings cameraSettings(CommandLog& log, const CameraOptions& options) {
  OffscreenSettings settings{
      .platform = options.platform == "android" ? Platform::Android : Platform::Windows,
      .camera = options.source};
  // This core serves only to measure the source, before the engine that will play it exists.
  const engine::Core core(log, {.folders = settings.folders});
  std::optional<IVec2> size = sourceSize(core, options.source);
  // Only an unnamed source falls back to the drawn face. A named one that does not open leaves the
  // size empty and fails at the check below.
  if (!size && options.source.empty()) {
    const std::string frames = std::string(denoise_test::kFrameFolder) + denoise_test::kFramePattern;
    const std::string drawn = FramePattern::parsePath(log, frames).value().path(1);
    size = sourceSize(core, drawn);
    // The desktop's detector turns to the sequence by itself; a phone's has no replay.
    if (settings.platform == Platform::Android) settings.camera = drawn;
    log.WARNING("no camera, so a drawn face stands in");
  }
  log.require(size.has_value(), "cannot open the camera " + options.source);
  // The check above has thrown if there is no size, so this never reads an empty optional.
  settings.size = *size;
  return settings;
}

// entry_ is declared before host_, so it is set to null first and filled while host_ is being
// built. In the other order, the null would overwrite the pointer that the callback stored.
CameraHost::CameraHost(CommandLog& log, OffscreenSettings settings, const std::string& effect)
    : host_(log, withEntry(log, std::move(settings))) {
  if (host_.engine.platform == Platform::Android) attachPhone();
  const std::string path = effect.empty() ? denoise_test::kSampleEffect : effect;
  // A named effect is loaded in any case, the sample only when the entry has not already loaded
  // one.
  if (!effect.empty() || !entry_->isloaded()) entry_->MienliftLoadResource(path);
  log.require(entry_->isloaded(), "cannot load the effect " + path);
}

OffscreenSettings CameraHost::withEntry(CommandLog& log, OffscreenSettings settings) {
  // The callback keeps this and the log by reference, so neither may move or go away while it can
  // still be called.
  settings.load_bundle = [this, &log](Context& context) {
    auto entry = std::make_unique<denoise_test>(
        context, effectLibraries([&log](std::string_view line) { log.note(line); }));
    log.takeError();  // That no camera opened, which the replay makes up for.
    // The returned unique_ptr owns the entry; entry_ only looks at it and must not be deleted
    // here.
    entry_ = entry.get();
    return entry;
  };
  return settings;
}

void CameraHost::attachPhone() {
  engine::Engine& engine = host_.engine;
  // The texture's size and id come from a presented frame, so one has to be shown before the entry
  // can be told of them.
  const auto video = host_.vision.presentHostFrame();
  host_.log.require(video.has_value(), "cannot open the camera");
  entry_->SetVideoTexture(video->size, video->id);
  phone_screen_.emplace(engine.graphics,
                        engine::RenderTargetMetadata{.size = engine.GetResolution(), .depth = true});
  entry_->AttachRenderTarget(phone_screen_->framebuffer(),
                             phone_screen_->GetAttachment()->bind(engine.graphics.activate()));
}

void CameraHost::step(double seconds) {
  host_.clock.advance(seconds);
  // On a phone the camera picture is renewed before the logic runs, so the entry works on this
  // step's picture.
  if (phone_screen_) host_.vision.presentHostFrame();
  host_.runFrames(1, {}, 0);
  host_.log.check();
}

void CameraHost::press(Vec2 pixel) {
  host_.engine.frame.queueTouch(
      engine::TouchPoint::fromScreen(engine::TouchType::TT_PRESS, pixel, host_.engine.GetResolution()));
}

engine::RenderTargetEntity& CameraHost::draw() {
  host_.engine.draw();
  // phone_screen_ is filled only on Android, so it also tells which target the frame went into.
  return phone_screen_ ? *phone_screen_ : host_.engine.screen();
}

}  // namespace kelsa::desktop
