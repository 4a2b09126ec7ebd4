#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace kelsa {

/// Adds up real time by name, from its construction on.
class Profiler {
 public:
  using Stopwatch = std::chrono::steady_clock;

  /// Counts one run of `name`, from `start` until now.
  void record(std::string_view name, Stopwatch::time_point start);

  /// Counts the time since the previous frame ended.
  void endFrame();

  /// A table with one row for each name.
  [[nodiscard]] std::string report() const;

 private:
  struct Row {
    int calls = 0;
    double total_ms = 0;
    double longest_ms = 0;
  };

  std::map<std::string, Row> rows_;
  Stopwatch::time_point frame_start_ = Stopwatch::now();
};

}  // namespace kelsa
