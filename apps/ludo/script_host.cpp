#include "apps/ludo/script_host.h"

#include <istream>
#include <ostream>

#include <nlohmann/json.hpp>

namespace kelsa::ludo {

ScriptHost::ScriptHost(Log& log, const SessionSettings& settings, std::ostream& output)
    : output_(output), session_(log, settings, [this](int code, std::string_view text) {
        print({{"code", code}, {"text", text}});
      }) {}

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
  print({{"done", session_.frames()}});
  output_.flush();
}

void ScriptHost::execute(const script::Frames& frames) {
  for (int i = 0; i < frames.count; ++i) session_.step();
}

void ScriptHost::execute(const script::Screenshot& screenshot) {
  engine::writePng(session_.draw().read(), screenshot.file);
}

void ScriptHost::print(const nlohmann::json& line) {
  output_ << JsonCache::StoreJsonString(line).value() << '\n';
}

}  // namespace kelsa::ludo
