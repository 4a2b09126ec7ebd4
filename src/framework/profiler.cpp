/*
 * Adds up run counts, total and longest times in a map sorted by name, which is also the order of
 * the report's rows.
 */
#include "framework/profiler.h"

#include <algorithm>

#include <fmt/core.h>

namespace kelsa {

void Profiler::record(std::string_view name, Stopwatch::time_point start) {
  const double ms = std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
  // A new name gets a zeroed row whose count rises at once, so report never divides by zero. Runs
  // of 2 ms and 6 ms give a total of 8, a mean of 4 and a longest of 6.
  Row& row = rows_[std::string(name)];
  ++row.calls;
  row.total_ms += ms;
  row.longest_ms = std::max(row.longest_ms, ms);
}

void Profiler::endFrame() {
  record("whole frame", frame_start_);
  frame_start_ = Stopwatch::now();
}

std::string Profiler::report() const {
  std::string text =
      fmt::format("{:<24}{:>8}{:>12}{:>12}{:>12}\n", "", "calls", "total ms", "mean ms", "longest ms");
  for (const auto& [name, row] : rows_) {
    text += fmt::format("{:<24}{:>8}{:>12.3f}{:>12.3f}{:>12.3f}\n", name, row.calls, row.total_ms,
                        row.total_ms / row.calls, row.longest_ms);
  }
  return text;
}

}  // namespace kelsa
