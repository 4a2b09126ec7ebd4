#include "apps/effects/command_log.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace kelsa::desktop {

CommandLog::CommandLog(std::ostream& terminal)
    : Log([this](LogLevel level, std::string_view text) { receive(level, text); }), terminal_(terminal) {}

void CommandLog::receive(LogLevel level, std::string_view text) {
  if (level == LogLevel::Warning && warnings_.emplace(text).second) terminal_ << "warning: " << text << '\n';
  if (level != LogLevel::Error) return;
  const std::scoped_lock lock(error_mutex_);
  if (!error_) error_ = text;
}

std::optional<std::string> CommandLog::takeError() {
  const std::scoped_lock lock(error_mutex_);
  return std::exchange(error_, std::nullopt);
}

void CommandLog::check() {
  if (const auto error = takeError()) throw std::runtime_error(*error);
}

void CommandLog::require(bool ok, const std::string& failure) {
  check();
  if (!ok) throw std::runtime_error(failure);
}

int runCommand(std::ostream& terminal, const std::function<void(CommandLog&)>& command) {
  CommandLog log(terminal);
  try {
    command(log);
    log.check();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    std::string line = error.what();
    std::ranges::replace(line, '\n', ' ');
    terminal << "error: " << line << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace kelsa::desktop
