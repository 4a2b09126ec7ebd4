#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/captured_log.h"

namespace kelsa::test {

/// Writes the seeds into the first folder among the fuzzer's arguments, when it is empty, so that a run
/// starts from inputs that reach deep.
inline void seedCorpus(int argc, char** argv, const std::vector<std::string>& seeds) {
  namespace fs = std::filesystem;
  for (int i = 1; i < argc; ++i) {
    const fs::path folder = argv[i];
    if (argv[i][0] == '-' || !fs::is_directory(folder)) continue;
    if (!fs::is_empty(folder)) return;
    for (std::size_t n = 0; n < seeds.size(); ++n) {
      std::ofstream(folder / ("seed" + std::to_string(n)), std::ios::binary) << seeds[n];
    }
    return;
  }
}

/// A fault that the sanitizers cannot see: libFuzzer keeps the input that led to it.
[[noreturn]] inline void fault(std::string_view what, const CapturedLog& log) {
  std::fprintf(stderr, "fault: %.*s\n", static_cast<int>(what.size()), what.data());
  for (const std::string& line : log.errors) std::fprintf(stderr, "  error: %s\n", line.c_str());
  std::abort();
}

}  // namespace kelsa::test
