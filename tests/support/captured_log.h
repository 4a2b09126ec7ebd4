#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace kelsa::test {

/// A log that keeps its lines for the test to read.
class CapturedLog : public Log {
 public:
  CapturedLog()
      : Log([this](LogLevel level, std::string_view text) {
          lines.emplace_back(text);
          if (level == LogLevel::Warning) warnings.emplace_back(text);
          if (level == LogLevel::Error) errors.emplace_back(text);
        }) {}

  [[nodiscard]] bool contains(std::string_view part) const {
    return std::ranges::any_of(lines, [&](const auto& line) { return line.find(part) != line.npos; });
  }

  /// Forgets what it has kept, as a run that reuses the log starts.
  void clear() {
    lines.clear();
    warnings.clear();
    errors.clear();
  }

  std::vector<std::string> lines;  ///< Of every level.
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
};

}  // namespace kelsa::test
