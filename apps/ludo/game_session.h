#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/engine.h"
#include "framework/context.h"
#include "ludo/match/entry_module.h"

namespace kelsa::ludo {

/// The length of a frame wherever no display sets the pace.
inline constexpr double kFrameSeconds = 1.0 / engine::ManualClock::kFramesPerSecond;

struct SessionSettings {
  using Loader = std::function<std::unique_ptr<Entry>(Context&)>;

  IVec2 size{720, 1280};
  engine::Folders folders;
  std::uint32_t seed = 1;
  Loader load_bundle = loadEntryModule;
  Platform platform = Platform::Android;
};

/// The engine with the game running in it, as every desktop host needs them. Its clock moves only with the
/// frames it is told to run, so the same calls give the same messages every time. The log outlives it.
class GameSession : private host::GameApp::Logic {
 public:
  /// Hears each message in the middle of the game's call, where it must not call the game back.
  using Listener = std::function<void(int code, std::string_view text)>;
  /// Hears each task in the same way, in place of `serveTask`.
  using TaskListener = std::function<void(int opid, std::string_view text)>;

  /// Starts the game as an Android host would: Initialize, resize, resume. Without a surface it draws
  /// offscreen. Without a task listener it serves every task.
  GameSession(Log& log, const SessionSettings& settings, Listener listener,
              std::shared_ptr<engine::Surface> surface = nullptr, TaskListener task_listener = nullptr);

  void send(std::string_view text) { entry_->OnData(text); }
  /// Performs a text or avatar task and answers it in a later frame; any other task fails.
  void serveTask(int opid, std::string_view text);
  /// False when no task waits under the id.
  bool finishTask(int opid, bool ok, std::string_view text) {
    return entry_->onAppTaskFinish(opid, ok, text);
  }
  /// A press in the next frame, in pixels from the top-left corner.
  void tap(Vec2 pixel);
  /// One frame, without drawing. Frames of kFrameSeconds add up exactly.
  void step() { runFrame(std::nullopt); }
  void step(double seconds) { runFrame(seconds); }
  void resize(IVec2 size);
  void setPaused(bool paused);
  void abort() { entry_->Abort(); }

  [[nodiscard]] engine::RenderTargetEntity& draw();

  [[nodiscard]] Context& context() { return context_; }
  [[nodiscard]] std::int64_t frames() const { return frames_; }

 private:
  void InitFinished(std::string_view /*text*/) override {}
  void SurfaceUpdated() override {}
  void SendDataWithCode(int code, std::string_view text) override { listener_(code, text); }
  void DoTaskInApp(int opid, std::string_view text) override;
  void runFrame(std::optional<double> seconds);

  Listener listener_;
  TaskListener task_listener_;
  std::int64_t frames_ = 0;
  engine::ManualClock clock_;
  engine::Engine engine_;
  Context context_;
  std::unique_ptr<Entry> entry_;
};

}  // namespace kelsa::ludo
