#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

#include "behavior/runtime/id.h"

namespace kelsa::arbor {

inline constexpr std::string_view VERSION = "0.2.0";

/// What all trees share: the id counter and their few links to the outside. It outlives them. Trees that use
/// one blackboard must come from one runtime, or their ids would collide. Nothing here is thread-safe.
class Runtime {
 public:
  /// Whole seconds of the system clock. It must not start at 0, which as a start time means "not started".
  using Clock = std::function<std::int64_t()>;
  using LogLine = std::function<void(std::string_view)>;

  /// Without `warn`, warnings go to the console.
  Runtime(Clock clock, LogLine log, std::ostream& console, LogLine warn = {})
      : clock(std::move(clock)), log(std::move(log)), console(console), warn_(std::move(warn)) {}
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// Counts up from 1.
  Id createUUID() { return Id(next_id_++); }

  /// The warning log.
  void warn(std::string_view text) const;

  const Clock clock;
  const LogLine log;      ///< The information log.
  std::ostream& console;  ///< Standard output.

 private:
  LogLine warn_;
  std::uint64_t next_id_ = 1;
};

}  // namespace kelsa::arbor
