#pragma once

#include <string_view>

namespace kelsa::glyph {

/// What the three variables of an expression stand for.
struct Variables {
  double width;
  double height;
  double pixel;
};

/// The value of decimal numbers and variables joined by + - * /, unary minus and parentheses. Throws
/// std::invalid_argument for any other text, and for a value that is not finite.
[[nodiscard]] float evaluate(std::string_view expression, const Variables& variables);

}  // namespace kelsa::glyph
