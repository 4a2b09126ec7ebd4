/*
 * Drives the game without the usual entry object: it owns the facade, the logic controller, the
 * camera and the frame timer, and passes the host's calls on to them. Initialize sets up the
 * camera, the frame callbacks and the preloading, but the board is built only at the first
 * OnResizeView, which then picks a match. From then on a frame runs from Update through the replay
 * step to Ontime, which advances the game and then the logic. Host texts go through dispatch,
 * which may hold them back or change the mode, while replayed ones are forwarded straight to the
 * match.
 */
#include "ludo/match/dev/main_old.h"

#include "engine/core/guarded.h"
#include "framework/main_camera.h"
#include "framework/nodes/camera_node.h"
#include "framework/utility.h"
#include "ludo/match/entry_module.h"
#include "ludo/match/mode_string.h"
#include "ludo/view/ludo_game.h"

namespace kelsa::ludo {
namespace {

constexpr double kRateReportSeconds = 3;
// The wait must be longer than this. In whole seconds, a step taken at 100 is followed by the next
// at 104, since at 103 the difference is still 3.
constexpr int kReplaySeconds = 3;

/// Four chessmen of two seats share a cell, so that a stack shows at once.
constexpr std::string_view kFixedSnapshot = R"([{"operation":6,"id":0,"opId":0,"playerId":0,"oriPlayerId":0,
"extInfo":{"type":2,"playerInfos":[
  {"playerId":1,"oriPlayerId":1,"playerType":1,"playerColor":0,"status":1,"chesses":[
    {"chessId":1,"boardId":2,"x":1,"y":3},{"chessId":2,"boardId":1,"x":-1,"y":-1},
    {"chessId":3,"boardId":2,"x":1,"y":2},{"chessId":4,"boardId":1,"x":-1,"y":-1}]},
  {"playerId":2,"oriPlayerId":2,"playerType":1,"playerColor":0,"status":1,"chesses":[
    {"chessId":1,"boardId":2,"x":1,"y":2},{"chessId":2,"boardId":2,"x":1,"y":2},
    {"chessId":3,"boardId":2,"x":1,"y":2},{"chessId":4,"boardId":2,"x":-1,"y":-1}]},
  {"playerId":3,"oriPlayerId":3,"playerType":1,"playerColor":0,"status":3,
   "currentOp":{"operation":0,"playerId":3},"chesses":[
    {"chessId":1,"boardId":2,"x":1,"y":4},{"chessId":2,"boardId":3,"x":-1,"y":-1},
    {"chessId":3,"boardId":3,"x":-1,"y":-1},{"chessId":4,"boardId":3,"x":-1,"y":-1}]}]}}])";

}  // namespace

// The members are built in the order of their declaration, which matters twice: the rate callback
// uses app_invoker_, which therefore has to outlive the timer, and logic_ takes its share of
// game_.
main_old::main_old(Context& context, bool replay, std::ostream& console)
    : Entry(context),
      app_invoker_(context.log, context.core.platform, context.host.game_app.logic),
      frame_timer_(context.core.timers, kRateReportSeconds,
                   [this](double rate) {
                     app_invoker_.reportFps(rate);
                     context_.log.debug_log("logic fps %s", numberText(rate));
                   }),
      game_(std::make_shared<LudoGame>(context)),
      logic_(game_) {
  context.basedefine.designwidth = kDesignWidth;
  if (replay) opeartion_.emplace(context.log, console);
}

// Defined here because the header only declares CameraNode, and destroying the unique_ptr needs
// the complete type.
main_old::~main_old() = default;

bool main_old::Initialize() {
  DebugHooks& debug = context_.kelsadebug;
  const DebugHooks::Scope scope(debug, "Initialize");
  maincamera_ = std::make_unique<dorviknode::CameraNode>(context_);
  maincamera_->CreatePerspectiveProjection(0.01F, 10);
  activateMainCamera(maincamera_->GetNode(), {0, 0, 1}, {0, 0, 0});

  const bool synchronous = debug.PROFILER || debug.DEBUG;
  context_.log.debug_log(synchronous ? "AddSynchronizeUpdateCallback" : "AddAsynchronousUpdateCallback");
  registerFrameCallbacks(synchronous ? UpdateMode::Synchronous : UpdateMode::Asynchronous);
  frame_timer_.restart();
  game_->Preload();
  debug.PROFILER_START();
  return true;
}

// Each resize updates the screen size, but only the first builds the board and starts up. The size
// is taken first, so that the board is built with it.
void main_old::OnResizeView(int /*x*/, int /*y*/, int width, int height) {
  context_.log.debug_log("OnResizeView at %d w:%d h:%d", context_.core.clock.wallTime(), width, height);
  takeScreenSize(width, height);
  if (game_->isBuilt()) return;
  game_->Initialize();
  startUp();
}

// The scale flows in opposite directions: on Windows from the game's layout into the base
// constants, elsewhere from the base constants into a new layout of the given size.
void main_old::takeScreenSize(int width, int height) {
  BaseConstants& base = context_.basedefine;
  base.updateWindowSize(width, height);
  if (context_.core.platform == Platform::Windows) {
    // The desktop keeps the presentation's own scale, and the sprites must match the layout.
    base.globalscale = game_->ludodefined.globalscale;
  } else {
    game_->ludodefined = {width, height, static_cast<float>(base.globalscale)};
  }
}

void main_old::startUp() {
  Reset();
  app_invoker_.initFinished(game_->getNameArea());
  if (opeartion_) {
    time_ = context_.core.clock.wallTime();
    opeartion_->init();
    // A file without a mode line leaves gameType at 0, which is cast as it stands. GAME_VS_LOCAL
    // steps in only when a recorded mode could not be read as a number.
    SetGameType(opeartion_->gameType ? static_cast<vstype>(*opeartion_->gameType) : GAME_VS_LOCAL,
                std::nullopt);
  }
  if (context_.core.platform == Platform::Windows || context_.core.platform == Platform::Ios) {
    // SetGameType resets first, so on these platforms this match replaces the one a replay has
    // just chosen, and the replayed messages then go to it.
    SetGameType(GAME_VS_COMPUTER, GAME_MAGIC);
    logMessage(kFixedSnapshot);
    logic_.forward(kFixedSnapshot);
  }
}

bool main_old::SetGameType(vstype vs_type, std::optional<gametype> game_type) {
  logic_.SetGameType(vs_type, game_type);
  frame_timer_.restart();
  return true;
}

bool main_old::OnData(std::string_view text) {
  logMessage(text);
  runGuarded(context_.log, "OnData", [&] { logic_.dispatch(text); });
  // Only a mode string can have set up a new match, so other messages leave the timing alone.
  if (isModeString(text)) frame_timer_.restart();
  return true;
}

void main_old::logMessage(std::string_view text) const {
  context_.log.debug_log("%smain onData:%s", JSON_TAG, text);
}

void main_old::Update() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Update");
  // The replay goes first, so that its message is already with the match when the same frame
  // updates the logic. If the message had nowhere to go, the frame is left out.
  if (replayStep()) Ontime();
}

bool main_old::replayStep() {
  const std::int64_t now = context_.core.clock.wallTime();
  if (!opeartion_ || !game_->isBuilt() || now - time_ <= kReplaySeconds) return true;
  // Noted before the queue is asked, so an empty queue is also asked again only after a full wait.
  time_ = now;
  const std::optional<std::string> text = opeartion_->innerGetOpeartion();
  if (!text) return true;
  // A replay serves online and local matches only.
  if (logic_.vs_type() == GAME_VS_AUDIENCE) {
    context_.log.debug_log("%s dropped a message: there is no logic controller", JSON_TAG);
    return false;
  }
  logic_.forward(*text);
  return logic_.match() != nullptr;
}

void main_old::Ontime() {
  const DebugHooks::Scope scope(context_.kelsadebug, "Ontime");
  // Taken outside the guarded part, so the time is counted even in a frame whose body does not
  // run.
  const double dt = frame_timer_.step();
  runUnlessRunning([&] {
    game_->Update(dt);
    logic_.OnUpdate(dt);
  });
}

void main_old::OnTouch(const engine::TouchInfo& touch) {
  const DebugHooks::Scope scope(context_.kelsadebug, "OnTouch");
  game_->OnTouch(touch);
}

bool main_old::OnPause() {
  frame_timer_.stop();
  return true;
}

bool main_old::OnResume() {
  frame_timer_.restart();
  return true;
}

void main_old::Abort() {
  game_->Exit();
  stopApplication();
}

}  // namespace kelsa::ludo
