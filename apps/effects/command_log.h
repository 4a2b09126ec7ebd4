#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace kelsa::desktop {

/// The error lines that a command held back, each once and in their order; `what` has them one a line.
class LoggedErrors : public std::runtime_error {
 public:
  explicit LoggedErrors(std::vector<std::string> lines);

  const std::vector<std::string> lines;
};

/// The log of one subcommand. It drops informational lines, shows each warning once, and holds errors back:
/// they are the lines with which the command fails.
class CommandLog : public Log {
 public:
  explicit CommandLog(std::ostream& terminal);

  /// Throws LoggedErrors when errors were held back. Call it before writing a result.
  void check();

  /// The same, and throws `failure` when something went wrong without an error line.
  void require(bool ok, const std::string& failure);

  /// Hands over the first error and forgets them all, for a command that can go on without what failed.
  std::optional<std::string> takeError();

  /// Shows a line that the user asked for, such as a behaviour tree's log line, as "log: <text>".
  void note(std::string_view text);

 private:
  void receive(LogLevel level, std::string_view text);

  std::ostream& terminal_;
  std::set<std::string> warnings_;
  std::mutex error_mutex_;
  std::vector<std::string> errors_;
};

/// Runs a subcommand and returns the exit status. An exception fails it with one line, and logged errors
/// with one line each.
[[nodiscard]] int runCommand(std::ostream& terminal, const std::function<void(CommandLog&)>& command);

}  // namespace kelsa::desktop
