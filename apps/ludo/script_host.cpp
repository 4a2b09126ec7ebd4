#include "apps/ludo/script_host.h"

#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

#include "desktop/tasks/host_tasks.h"

namespace kelsa::ludo {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace

ScriptHost::ScriptHost(Log& log, const ScriptSettings& settings, std::ostream& output)
    : output_(output),
      engine_(log, {.platform = settings.platform,
                    .folders = settings.folders,
                    .seed = settings.seed,
                    .clock = &clock_}),
      context_(engine_, {.game_app = {.logic = this}}),
      entry_(settings.load_bundle(context_)) {
  entry_->Initialize();
  execute(script::Resize{settings.size});
  entry_->OnResume();
}

void ScriptHost::run(std::istream& script) {
  for (std::string line; std::getline(script, line);) {
    if (line.find_first_not_of(" \t\r") != line.npos) obey(line);
  }
  entry_->Abort();
  output_.flush();
}

void ScriptHost::obey(std::string_view line) {
  try {
    std::visit([this](const auto& command) { execute(command); }, script::parseCommand(line));
  } catch (const std::exception& error) {
    print({{"error", error.what()}});
  }
  print({{"done", frames_}});
  output_.flush();
}

void ScriptHost::SendDataWithCode(int code, std::string_view text) {
  print({{"code", code}, {"text", text}});
}

void ScriptHost::DoTaskInApp(int opid, std::string_view text) {
  desktop::startTask(context_, opid, text);
}

void ScriptHost::execute(const script::Data& data) {
  entry_->OnData(data.text);
}

void ScriptHost::execute(const script::Frames& frames) {
  for (int i = 0; i < frames.count; ++i) {
    clock_.advance(kFrameSeconds);
    engine_.mailbox.settle();  // The speed of a worker must not decide in which frame its result arrives.
    engine_.runFrame();
    ++frames_;
  }
}

void ScriptHost::execute(const script::Tap& tap) {
  engine_.frame.queueTouch(
      engine::TouchPoint::fromScreen(engine::TouchType::TT_PRESS, tap.point, engine_.GetResolution()));
}

void ScriptHost::execute(const script::Resize& resize) {
  engine_.SetResolution(resize.size);
  entry_->OnResizeView(0, 0, resize.size.x, resize.size.y);
}

void ScriptHost::execute(const script::Pause& pause) {
  pause.paused ? entry_->OnPause() : entry_->OnResume();
}

void ScriptHost::execute(const script::Screenshot& screenshot) {
  engine_.draw();
  engine::writePng(engine_.screen().read(), screenshot.file);
}

void ScriptHost::print(const nlohmann::json& line) {
  output_ << JsonCache::StoreJsonString(line).value() << '\n';
}

}  // namespace kelsa::ludo
