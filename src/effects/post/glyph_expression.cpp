/*
 * Evaluates a short arithmetic expression while reading it, by recursive descent. sum calls
 * product, and product calls factor, so * and / bind more tightly than + and -. The methods share
 * `rest_`, the text not yet read, and shorten it from the front.
 */
#include "effects/post/glyph_expression.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace kelsa::glyph {
namespace {

class Parser {
 public:
  Parser(std::string_view text, const Variables& variables)
      : text_(text), rest_(text), variables_(variables) {}

  float run() {
    // The finite check follows the cast, because a large double such as 1e300 becomes infinite as
    // a float. It also catches a division by zero.
    const auto value = static_cast<float>(sum(0));
    if (!rest_.empty()) fail("expected an operator");
    if (!std::isfinite(value)) throw std::invalid_argument("the value is not finite");
    return value;
  }

 private:
  static constexpr int kMaxDepth = 64;  ///< Keeps a hostile text from using up the stack.

  // Works from left to right, so 1 - 2 - 3 gives -4.
  double sum(int depth) {
    for (double value = product(depth);;) {
      if (accept("+")) {
        value += product(depth);
      } else if (accept("-")) {
        value -= product(depth);
      } else {
        return value;
      }
    }
  }

  double product(int depth) {
    for (double value = factor(depth);;) {
      if (accept("*")) {
        value *= factor(depth);
      } else if (accept("/")) {
        value /= factor(depth);
      } else {
        return value;
      }
    }
  }

  double factor(int depth) {
    // The depth grows with each unary minus and each parenthesis, the two ways in which the parser
    // recurses without an end set by the grammar.
    if (depth > kMaxDepth) fail("nested too deeply");
    if (accept("-")) return -factor(depth + 1);
    if (accept("width")) return variables_.width;
    if (accept("height")) return variables_.height;
    if (accept("pixel")) return variables_.pixel;
    // accept has already skipped the spaces before the number, which std::from_chars would not do.
    if (!accept("(")) return number();
    const double value = sum(depth + 1);
    if (!accept(")")) fail("expected \")\"");
    return value;
  }

  double number() {
    double value = 0;
    const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value);
    // std::from_chars also reads "inf" and "nan", so success alone is not enough.
    if (error != std::errc{} || !std::isfinite(value)) fail("expected a number, width, height or pixel");
    rest_.remove_prefix(end - rest_.data());
    return value;
  }

  bool accept(std::string_view token) {
    // Spaces go even when the token does not match, so trailing ones never count as unread text.
    // With nothing but spaces left, the search returns npos, and the minimum turns that into the
    // whole rest.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(" \t\r\n"), rest_.size()));
    if (!rest_.starts_with(token)) return false;
    rest_.remove_prefix(token.size());
    return true;
  }

  [[noreturn]] void fail(std::string_view what) const {
    // Counts from 1: for "2 3" the unread text is "3", and the message names character 3.
    throw std::invalid_argument(fmt::format("{} at character {}", what, text_.size() - rest_.size() + 1));
  }

  std::string_view text_;
  std::string_view rest_;
  const Variables& variables_;
};

}  // namespace

float evaluate(std::string_view expression, const Variables& variables) {
  return Parser(expression, variables).run();
}

}  // namespace kelsa::glyph
