/*
 * Cuts tokens from the front of a view, where take is the one step that moves ahead and so keeps
 * the line count right. Words and marks skip the blanks and // comments before them, while
 * restOfLine and rawUntil start exactly where the last token ended. The views copy nothing, so the
 * file name and the text must outlive the lexer.
 */
#include "engine/gfx/material_lexer.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/core/resource_error.h"

namespace kelsa::engine {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";
// A slash ends a word so that a comment may follow it directly; a path with slashes therefore
// needs quotes.
constexpr std::string_view kWordEnds = " \t\r\n{},=\"/";

}  // namespace

bool MaterialLexer::atEnd() {
  skipBlanksAndComments();
  return rest_.empty();
}

std::string MaterialLexer::word() {
  if (accept("\"")) {
    const std::string_view text = take(rest_.find_first_of("\"\n"));
    // The text stopped at a quote, a line break or the end of the input, and just the quote is
    // right.
    if (!rest_.starts_with('"')) fail("a quoted text does not end on its line");
    take(1);
    return std::string(text);
  }
  const std::string_view text = take(rest_.find_first_of(kWordEnds));
  if (text.empty())
    fail(rest_.empty() ? "the text ends too early" : fmt::format("unexpected \"{}\"", rest_.front()));
  return std::string(text);
}

std::vector<std::string> MaterialLexer::value() {
  if (!accept("{")) return {word()};
  std::vector<std::string> words;
  // The list {a, b,} gives two words, since the closing brace is looked for again after each
  // comma.
  while (!accept("}")) {
    words.push_back(word());
    if (accept(",")) continue;
    expect("}");
    break;
  }
  return words;
}

bool MaterialLexer::accept(std::string_view token) {
  skipBlanksAndComments();
  if (!rest_.starts_with(token)) return false;
  take(token.size());
  return true;
}

void MaterialLexer::expect(std::string_view token) {
  if (!accept(token)) fail(fmt::format("expected \"{}\"", token));
}

std::string_view MaterialLexer::restOfLine() {
  std::string_view text = take(rest_.find('\n'));
  text = text.substr(0, text.find("//"));
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == text.npos ? std::string_view{}
                            : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view MaterialLexer::rawUntil(std::string_view marker) {
  const std::size_t end = rest_.find(marker);
  if (end == rest_.npos) fail(fmt::format("no {} follows", marker));
  const std::string_view text = take(end);
  take(marker.size());
  return text;
}

std::string MaterialLexer::place() const {
  return fmt::format("{}:{}", file_, line_);
}

void MaterialLexer::fail(std::string_view message) const {
  throw ResourceError(fmt::format("{}: {}", place(), message));
}

void MaterialLexer::skipBlanksAndComments() {
  for (take(rest_.find_first_not_of(kBlanks)); rest_.starts_with("//");
       take(rest_.find_first_not_of(kBlanks))) {
    // The line break stays and goes with the next blanks; without one, npos takes the whole rest.
    take(rest_.find('\n'));
  }
}

std::string_view MaterialLexer::take(std::size_t count) {
  const std::string_view text = rest_.substr(0, count);
  rest_.remove_prefix(text.size());
  line_ += static_cast<int>(std::ranges::count(text, '\n'));
  return text;
}

}  // namespace kelsa::engine
