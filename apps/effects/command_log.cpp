/*
 * Sorts a command's log lines by level and turns its outcome into an exit status. Warnings go to
 * the terminal at once, while errors wait in a list until check or require throws them or
 * takeError drops them. runCommand ends with a check of its own, so a command that returns
 * normally still fails if an error is waiting.
 */
#include "apps/effects/command_log.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace kelsa::desktop {
namespace {

std::string oneLine(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  return text;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  // The line break goes before each line but the first, so "a" and "b" give two lines with no
  // break at the end.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

// The base class is built before the member, so joined reads the lines before they are moved away.
LoggedErrors::LoggedErrors(std::vector<std::string> lines)
    : runtime_error(joined(lines)), lines(std::move(lines)) {}

CommandLog::CommandLog(std::ostream& terminal)
    : Log([this](LogLevel level, std::string_view text) { receive(level, text); }), terminal_(terminal) {}

void CommandLog::receive(LogLevel level, std::string_view text) {
  if (level == LogLevel::Warning && warnings_.emplace(text).second) terminal_ << "warning: " << text << '\n';
  if (level != LogLevel::Error) return;
  const std::scoped_lock lock(error_mutex_);
  // A search through the list, unlike a set, keeps the order of arrival: b, a, b is held as b, a.
  // errors_ is touched only under error_mutex_.
  if (std::ranges::find(errors_, text) == errors_.end()) errors_.emplace_back(text);
}

void CommandLog::note(std::string_view text) {
  terminal_ << "log: " + std::string(text) + '\n';  // In one piece, beside the workers' warnings.
}

std::optional<std::string> CommandLog::takeError() {
  const std::scoped_lock lock(error_mutex_);
  const std::vector<std::string> errors = std::exchange(errors_, {});
  return errors.empty() ? std::nullopt : std::optional(errors.front());
}

void CommandLog::check() {
  const std::scoped_lock lock(error_mutex_);
  // The list is emptied as it is thrown, so the same errors are not reported by a later check.
  if (!errors_.empty()) throw LoggedErrors(std::exchange(errors_, {}));
}

void CommandLog::require(bool ok, const std::string& failure) {
  // A logged error says more about the cause, so it goes ahead of the general failure text.
  check();
  if (!ok) throw std::runtime_error(failure);
}

int runCommand(std::ostream& terminal, const std::function<void(CommandLog&)>& command) {
  CommandLog log(terminal);
  try {
    command(log);
    log.check();
    return EXIT_SUCCESS;
  } catch (const LoggedErrors& errors) {
    // This handler has to stand before the one for std::exception, its base, which would run all
    // the lines together into one.
    for (const std::string& line : errors.lines) terminal << "error: " << oneLine(line) << '\n';
    return EXIT_FAILURE;
  } catch (const std::exception& error) {
    terminal << "error: " << oneLine(error.what()) << '\n';
    return EXIT_FAILURE;
  }
}

}  // namespace kelsa::desktop
