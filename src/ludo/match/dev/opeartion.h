#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/queue.h"

namespace kelsa::ludo {

/// The host messages of a recorded log, handed out one at a time. The log and the console outlive it.
class opeartion {
 public:
  static constexpr std::string_view kReplayFile = "opeartion.txt";

  opeartion(Log& log, std::ostream& console) : log_(log), console_(console) {}

  /// Queues the messages of the file. One that cannot be read is logged as an error and holds none.
  void init(const std::filesystem::path& file = kReplayFile);

  /// What follows the first `strchar` in `strurl`.
  [[nodiscard]] static std::optional<std::string> getUrlFileName(std::string_view strurl,
                                                                 std::string_view strchar);
  /// Queues a text, unless it is empty.
  void innerOpeartion(std::string jsonStr);
  std::optional<std::string> innerGetOpeartion();

  std::optional<int> gameType = 0;  ///< The recorded match mode, despite its name.

 private:
  Log& log_;
  std::ostream& console_;
  std::optional<Queue<std::string>> opeartion_queue_;
};

}  // namespace kelsa::ludo
