/*
 * Reads and writes the colon-separated text that starts a match. isModeString tests the prefix,
 * readModeString splits the text and passes its second and third fields through readCode, and
 * modeString builds the same form from two codes. No code is checked against its enum on the way,
 * so a caller that needs a known game type has to ask isListed.
 */
#include "ludo/match/mode_string.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "framework/tables.h"
#include "framework/utility.h"

namespace kelsa::ludo {
namespace {

constexpr std::string_view kKeyword = "updateGameType";

template <class Code>
std::optional<Code> readField(const std::vector<std::string>& fields, std::size_t index) {
  const std::optional<int> code = index < fields.size() ? readCode(fields[index]) : std::nullopt;
  return code ? std::optional(static_cast<Code>(*code)) : std::nullopt;
}

}  // namespace

bool isModeString(std::string_view text) {
  // The bare keyword, with nothing after it, does not count.
  return text.size() > kKeyword.size() && text.starts_with(kKeyword);
}

MatchMode readModeString(std::string_view text, Log& log) {
  const std::vector<std::string> fields = string::split(text, ":");
  printTable(log, fields);
  return {readField<vstype>(fields, 1), readField<gametype>(fields, 2)};
}

std::string modeString(vstype vs_type, gametype game_type) {
  return fmt::format("{}:{}:{}", kKeyword, static_cast<int>(vs_type), static_cast<int>(game_type));
}

bool isListed(gametype game_type) {
  return game_type >= GAME_TYPE_LUDO_CLASSIC && game_type <= GAME_QUICK;
}

std::optional<int> readCode(std::string_view text) {
  const std::vector<std::string> words = string::split(text, " \t\r\n");
  if (words.size() != 1) return std::nullopt;
  const char* const end = words[0].data() + words[0].size();
  double number = 0;
  const auto [stop, error] = std::from_chars(words[0].data(), end, number);
  // The whole word has to be used up: "3x" stops at the x and gives nothing.
  if (error != std::errc() || stop != end || !std::isfinite(number)) return std::nullopt;
  // "2.0" gives 2, while "2.5" and "1e10" give -1. The range is tested before the cast, which is
  // undefined for a double outside the range of int.
  const bool is_int = std::trunc(number) == number && std::abs(number) <= std::numeric_limits<int>::max();
  return is_int ? static_cast<int>(number) : -1;
}

}  // namespace kelsa::ludo
