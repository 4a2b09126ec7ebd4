/*
 * Decodes UTF-8 from front to back and consumes at least one byte each turn, so it ends on any
 * input.
 */
#include "engine/text/utf8.h"

#include <bit>
#include <cstdint>

namespace kelsa::engine {
namespace {

struct Decoded {
  char32_t code = 0xFFFD;
  std::size_t length = 1;
};

Decoded decodeFirst(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  // The leading ones of the first byte give the length. E2 82 AC has three: E2 leaves 2, which
  // grows to 0x82 and then 0x20AC.
  const auto length = static_cast<std::size_t>(std::countl_one(byte(0)));
  if (length == 0) return {byte(0)};
  if (length == 1 || length > 4 || length > text.size()) return {};
  char32_t code = byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (std::countl_one(byte(i)) != 1) return {};
    code = code << 6 | (byte(i) & 0x3F);
  }
  // Overlong forms are refused: C0 80 gives 0, below 0x80. Only C0 is consumed, so the pair
  // becomes two U+FFFD.
  constexpr char32_t kSmallest[] = {0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return code < kSmallest[length - 2] || code > 0x10FFFF || surrogate ? Decoded{} : Decoded{code, length};
}

}  // namespace

std::u32string decodeLine(std::string_view text) {
  std::u32string line;
  while (!text.empty()) {
    const auto [code, length] = decodeFirst(text);
    line.push_back(code < U' ' ? U' ' : code);
    text.remove_prefix(length);
  }
  return line;
}

}  // namespace kelsa::engine
