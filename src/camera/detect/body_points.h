#pragma once

#include <algorithm>
#include <span>

#include <fmt/core.h>

#include "engine/core/log.h"
#include "host/vision.h"

namespace kelsa {

/// How many of a body's points the numbers hold as x, y, x, y… Some, but not all, is logged as an error.
[[nodiscard]] inline std::size_t countBodyPoints(Log& log, std::string_view source,
                                                 std::span<const double> numbers) {
  constexpr std::size_t kNumbers = 2 * host::kBodyKeyPoints;
  if (!numbers.empty() && numbers.size() < kNumbers) {
    log.ERROR(fmt::format("{}: {} numbers, but a body has {}", source, numbers.size(), kNumbers));
  }
  return std::min(numbers.size(), kNumbers) / 2;
}

}  // namespace kelsa
