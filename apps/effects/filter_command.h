#pragma once

#include <string>
#include <vector>

namespace kelsa::desktop {

class CommandLog;

struct FilterOptions {
  std::string input;
  std::string output;
  std::vector<std::string> chain;  ///< Module names, each followed by its NAME=VALUE words.
};

/// Runs the chain over the input image and writes a PNG of the same size. Throws, and then writes nothing.
void runFilter(CommandLog& log, const FilterOptions& options);

}  // namespace kelsa::desktop
