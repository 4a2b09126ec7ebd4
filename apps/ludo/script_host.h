#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "apps/ludo/script_command.h"
#include "engine/scene/engine.h"
#include "framework/context.h"
#include "ludo/match/entry_module.h"

namespace kelsa::ludo {

struct ScriptSettings {
  using Loader = std::function<std::unique_ptr<Entry>(Context&)>;

  IVec2 size{720, 1280};
  engine::Folders folders;
  std::uint32_t seed = 1;
  Loader load_bundle = loadEntryModule;
  Platform platform = Platform::Android;
};

/// A host without a window that obeys JSON lines and answers in JSON lines; README.md lists them.
/// Its clock moves only with the frames it is told to run, so a script gives the same output every time.
class ScriptHost : private host::GameApp::Logic {
 public:
  /// Starts the bundle as an Android host would: Initialize, resize, resume.
  ScriptHost(Log& log, const ScriptSettings& settings, std::ostream& output);

  /// Obeys every line that is not blank, then aborts the bundle.
  void run(std::istream& script);

  /// Obeys one line and answers "done", after an "error" if it failed.
  void obey(std::string_view line);

 private:
  void InitFinished(std::string_view /*text*/) override {}
  void SurfaceUpdated() override {}
  void SendDataWithCode(int code, std::string_view text) override;
  void DoTaskInApp(int opid, std::string_view text) override;

  void execute(const script::Data& data);
  void execute(const script::Frames& frames);
  void execute(const script::Tap& tap);
  void execute(const script::Resize& resize);
  void execute(const script::Pause& pause);
  void execute(const script::Screenshot& screenshot);

  void print(const nlohmann::json& line);

  std::ostream& output_;
  std::int64_t frames_ = 0;
  engine::ManualClock clock_;
  engine::Engine engine_;
  Context context_;
  std::unique_ptr<Entry> entry_;
};

}  // namespace kelsa::ludo
