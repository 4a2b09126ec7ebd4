#pragma once

#include <string>

#include <fmt/core.h>

// Header only, so that the game's protocol can use it without linking an engine.
namespace kelsa {

/// A number with up to 14 significant digits; a whole one has no decimal point.
[[nodiscard]] inline std::string numberText(double number) {
  return fmt::format("{:.14g}", number);
}

}  // namespace kelsa
