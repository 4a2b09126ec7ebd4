/*
 * Builds an engine on a temporary folder and a manual clock, then drives it by hand. The
 * constructor maps test settings to engine and context settings, start sets up the entry object,
 * and runFrames steps time and logic together.
 */
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

engine::CoreSettings coreSettings(const WorldSettings& settings, const TempDir& root,
                                  const engine::Clock& clock) {
  engine::Folders folders = engine::Folders::besideProgram(root.path());
  if (!settings.docs.empty()) folders.docs = settings.docs;
  return {settings.platform, folders, settings.seed, &clock, settings.worker_count};
}

HostInterfaces withDefaultLogic(HostInterfaces interfaces, RecordingHost& host) {
  if (!interfaces.game_app.logic) interfaces.game_app.logic = &host;
  return interfaces;
}

}  // namespace

// Members are built in declaration order, so log, root, clock and host exist before the engine and
// context that use them, and outlive both.
World::World(const WorldSettings& settings)
    : engine(log, coreSettings(settings, root, clock)),
      context(engine, withDefaultLogic(settings.host, host), settings.debug) {}

kelsamain& World::start(IVec2 size, std::shared_ptr<LogicControllerBase> logic,
                        std::shared_ptr<RenderControllerBase> render) {
  entry_ = std::make_unique<kelsamain>(context);
  // Each call of the creator returns this same shared controller, not a new one.
  if (logic) entry_->logicControllerCreator = [logic] { return logic; };
  if (render) entry_->renderControllerCreator = [render] { return render; };
  entry_->Initialize();
  resize(size);
  entry_->OnResume();
  return *entry_;
}

void World::resize(IVec2 size) {
  engine.SetResolution(size);
  if (Entry* entry = context.g_callbackhandle) entry->OnResizeView(0, 0, size.x, size.y);
}

void World::runFrames(int count, double seconds_each) {
  for (int i = 0; i < count; ++i) {
    // Sixty frames at the default step advance the clock by about one second.
    clock.advance(seconds_each);
    engine.mailbox.settle();
    engine.runFrame();
  }
}

void World::tap(Vec2 pixel) {
  // The pixel is converted with the resolution current now, so resize before tapping.
  engine.frame.queueTouch(
      engine::TouchPoint::fromScreen(engine::TouchType::TT_PRESS, pixel, engine.GetResolution()));
}

}  // namespace kelsa::test
