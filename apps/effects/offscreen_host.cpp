/*
 * Builds an engine, its desktop modules and an entry object by hand, then leaves the caller to
 * move them. The constructor connects the parts and starts the entry object; runFrames moves time
 * and logic, drawScreen renders the state reached so far, and savePng writes an image once the log
 * has been checked.
 */
#include "apps/effects/offscreen_host.h"

#include "effects/module_table.h"

namespace kelsa::desktop {
namespace {

class IdleEntry : public Entry {
 public:
  using Entry::Entry;

  bool Initialize() override { return true; }
  void OnResizeView(int /*x*/, int /*y*/, int width, int height) override {
    context_.basedefine.updateWindowSize(width, height);
  }
  void Update() override {}
  void OnTouch(const engine::TouchInfo& /*touch*/) override {}
  void Abort() override { stopApplication(); }
};

HostInterfaces withDesktop(HostInterfaces interfaces, DesktopVision& vision, SoundSystem& sound) {
  interfaces.vision = vision.modules();
  interfaces.sound = &sound;
  return interfaces;
}

}  // namespace

// Members are built in the order the class declares them, so the clock exists before the engine
// takes its address, and the engine before the vision, sound and context that use it.
OffscreenHost::OffscreenHost(CommandLog& log, const OffscreenSettings& settings)
    : log(log),
      engine(log, {settings.platform, settings.folders, settings.seed, &clock}, settings.surface),
      vision(engine, settings.camera),
      sound(log, engine.files, clock, settings.audio),
      context(engine, withDesktop(settings.interfaces, vision, sound)) {
  installPostEffects(engine);
  // The resolution is set before the loader runs, so the entry object can already read it while it
  // starts.
  engine.SetResolution(settings.size);
  entry_ = settings.load_bundle ? settings.load_bundle(context) : std::make_unique<IdleEntry>(context);
  entry_->Initialize();
  entry_->OnResizeView(0, 0, settings.size.x, settings.size.y);
}

void OffscreenHost::runFrames(int count, const std::function<void(double)>& update, double seconds_each) {
  for (int i = 0; i < count; ++i) {
    clock.advance(seconds_each);
    // Settling first keeps the speed of a worker from deciding in which frame its result arrives.
    engine.mailbox.settle();
    engine.runFrame();
    if (update) update(seconds_each);
  }
}

engine::TextureStream OffscreenHost::drawScreen() {
  engine.draw();
  return engine.screen().read();
}

void OffscreenHost::savePng(const engine::TextureStream& image, const std::filesystem::path& file) {
  log.check();
  engine::writePng(image, file);
}

}  // namespace kelsa::desktop
