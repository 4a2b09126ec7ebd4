/*
 * Runs the game inside an engine with a clock that the caller moves. Calls from the caller go to
 * the entry object, while the game's messages and tasks come back through the private Logic
 * methods to the listeners. A frame moves the clock, waits for the workers and runs the logic;
 * drawing is a separate call.
 */
#include "apps/ludo/game_session.h"

#include "desktop/tasks/host_tasks.h"

namespace kelsa::ludo {

GameSession::GameSession(Log& log, const SessionSettings& settings, Listener listener,
                         std::shared_ptr<engine::Surface> surface, TaskListener task_listener)
    : listener_(std::move(listener)),
      task_listener_(std::move(task_listener)),
      engine_(log,
              {.platform = settings.platform,
               .folders = settings.folders,
               .seed = settings.seed,
               .clock = &clock_},
              std::move(surface)),
      context_(engine_, {.game_app = {.logic = this}}),
      entry_(settings.load_bundle(context_)) {
  // The game may already send messages here. The listeners are declared before the engine and the
  // entry object, so they are ready by then.
  entry_->Initialize();
  resize(settings.size);
  entry_->OnResume();
}

void GameSession::tap(Vec2 pixel) {
  engine_.frame.queueTouch(
      engine::TouchPoint::fromScreen(engine::TouchType::TT_PRESS, pixel, engine_.GetResolution()));
}

void GameSession::runFrame(std::optional<double> seconds) {
  seconds ? clock_.advance(*seconds) : clock_.advanceFrame();
  engine_.mailbox.settle();  // The speed of a worker must not decide in which frame its result arrives.
  engine_.runFrame();
  ++frames_;
}

void GameSession::resize(IVec2 size) {
  // The engine comes first, so that the entry object finds the new resolution when it hears of the
  // resize.
  engine_.SetResolution(size);
  entry_->OnResizeView(0, 0, size.x, size.y);
}

void GameSession::setPaused(bool paused) {
  paused ? entry_->OnPause() : entry_->OnResume();
}

engine::RenderTargetEntity& GameSession::draw() {
  engine_.draw();
  return engine_.screen();
}

void GameSession::serveTask(int opid, std::string_view text) {
  desktop::startTask(context_, opid, text);
}

void GameSession::DoTaskInApp(int opid, std::string_view text) {
  task_listener_ ? task_listener_(opid, text) : serveTask(opid, text);
}

}  // namespace kelsa::ludo
