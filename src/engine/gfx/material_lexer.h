#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelsa::engine {

/// Cuts material text into words, quoted texts and the marks { } , =. Errors are ResourceError with file and
/// line.
class MaterialLexer {
 public:
  MaterialLexer(std::string_view file, std::string_view text) : file_(file), rest_(text) {}

  [[nodiscard]] bool atEnd();

  /// A word, or a quoted text without its quotes.
  std::string word();

  /// One word, or a braced list of them that may end in a comma.
  std::vector<std::string> value();

  /// Takes `token` when it comes next.
  bool accept(std::string_view token);
  void expect(std::string_view token);

  /// The rest of the line, without its comment and outer blanks.
  std::string_view restOfLine();

  /// Everything up to `marker`, untouched; the marker is taken too.
  std::string_view rawUntil(std::string_view marker);

  [[nodiscard]] int line() const { return line_; }

  /// "file:line".
  [[nodiscard]] std::string place() const;

  [[noreturn]] void fail(std::string_view message) const;

 private:
  void skipBlanksAndComments();
  std::string_view take(std::size_t count);

  std::string_view file_;
  std::string_view rest_;
  int line_ = 1;
};

}  // namespace kelsa::engine
