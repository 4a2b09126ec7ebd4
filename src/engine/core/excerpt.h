#pragma once

#include <string>
#include <string_view>

// Header only, so that the JSON reader can use it without an engine.
namespace kelsa {

/// The most of a message that an error line quotes from a library, which may quote its whole input.
inline constexpr std::size_t kLongestExcerpt = 160;

/// The first line of `message`, cut to kLongestExcerpt characters with "..." after it when it is longer.
[[nodiscard]] inline std::string excerpt(std::string_view message) {
  std::string_view line = message.substr(0, message.find('\n'));
  if (line.size() <= kLongestExcerpt) return std::string(line);
  std::size_t end = kLongestExcerpt;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0U) == 0x80U) --end;  // Within a character.
  return std::string(line.substr(0, end)) + "...";
}

}  // namespace kelsa
