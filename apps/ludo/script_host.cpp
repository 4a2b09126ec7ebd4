/*
 * Drives a GameSession from a script: run feeds lines to obey, which parses each one and lets
 * std::visit pick the execute for its type. What the session reports comes back through two
 * callbacks and is printed as JSON lines between the answers. Tasks either go straight back to the
 * session or wait in handed_ until the script finishes them.
 */
#include "apps/ludo/script_host.h"

#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace kelsa::ludo {

ScriptHost::ScriptHost(Log& log, const SessionSettings& settings, std::ostream& output)
    : output_(output),
      session_(
          log, settings,
          [this](int code, std::string_view text) {
            // The callbacks use the other members, which is why session_ is declared last: it is
            // built after them and destroyed before them.
            print({{"code", code}, {"text", text}});
          },
          nullptr, [this](int opid, std::string_view text) { showTask(opid, text); }) {}

void ScriptHost::run(std::istream& script) {
  for (std::string line; std::getline(script, line);) {
    if (line.find_first_not_of(" \t\r") != line.npos) obey(line);
  }
  session_.abort();
  output_.flush();
}

void ScriptHost::obey(std::string_view line) {
  try {
    std::visit([this](const auto& command) { execute(command); }, script::parseCommand(line));
  } catch (const std::exception& error) {
    print({{"error", error.what()}});
  }
  // Outside the try, so a failed line gets its "done" as well, after its "error".
  print({{"done", session_.frames()}});
  output_.flush();
}

void ScriptHost::execute(const script::Frames& frames) {
  for (int i = 0; i < frames.count; ++i) session_.step();
}

void ScriptHost::execute(const script::Screenshot& screenshot) {
  engine::writePng(session_.draw().read(), screenshot.file);
}

void ScriptHost::execute(const script::Finish& finish) {
  // The id goes even if the session then refuses the answer; erasing an unknown id does nothing.
  handed_.erase(finish.opid);
  if (!session_.finishTask(finish.opid, finish.ok, finish.text)) {
    throw std::invalid_argument(fmt::format("no task {} waits for an answer", finish.opid));
  }
}

void ScriptHost::execute(const script::Tasks& tasks) {
  tasks_by_script_ = tasks.by_script;
  if (tasks_by_script_) return;
  // What the script was given and left is the host's again.
  for (const auto& [opid, text] : std::exchange(handed_, {})) session_.serveTask(opid, text);
}

void ScriptHost::showTask(int opid, std::string_view text) {
  print({{"task", opid}, {"text", text}});
  if (tasks_by_script_) {
    // Keeps the text, since serveTask needs it if the tasks go back to "auto".
    handed_.emplace(opid, text);
  } else {
    session_.serveTask(opid, text);
  }
}

void ScriptHost::print(const nlohmann::json& line) {
  output_ << JsonCache::StoreJsonString(line).value() << '\n';
}

}  // namespace kelsa::ludo
