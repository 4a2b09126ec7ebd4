#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace kelsa::desktop {

/// The log of one subcommand. It drops informational lines, shows each warning once, and holds errors back:
/// the first of them is the one line with which the command fails.
class CommandLog : public Log {
 public:
  explicit CommandLog(std::ostream& terminal);

  /// Throws std::runtime_error with the first error, if there was one. Call it before writing a result.
  void check();

  /// The same, and throws `failure` when something went wrong without an error line.
  void require(bool ok, const std::string& failure);

  /// Hands over the first error and forgets it, for a command that can go on without what failed.
  std::optional<std::string> takeError();

 private:
  void receive(LogLevel level, std::string_view text);

  std::ostream& terminal_;
  std::set<std::string> warnings_;
  std::mutex error_mutex_;
  std::optional<std::string> error_;
};

/// Runs a subcommand and returns the exit status. An exception or a logged error fails it with one line.
[[nodiscard]] int runCommand(std::ostream& terminal, const std::function<void(CommandLog&)>& command);

}  // namespace kelsa::desktop
