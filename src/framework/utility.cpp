#include "framework/utility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <locale>
#include <sstream>

#include <fmt/core.h>

namespace kelsa {
namespace {

std::optional<float> parseNumber(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  float number = 0;
  char rest = 0;
  if (!(stream >> number) || stream >> rest) return std::nullopt;
  return number;
}

}  // namespace

std::optional<std::vector<std::string>> getCharList(std::optional<double> num) {
  if (!num) return std::nullopt;
  std::vector<std::string> characters;
  for (const char character : numberText(*num)) characters.emplace_back(1, character);
  return characters;
}

std::int32_t hash(std::string_view input) {
  std::uint32_t h = 0;
  for (const unsigned char byte : input) h = 31 * h + byte;
  return static_cast<std::int32_t>(h);
}

std::int32_t hash(double input) {
  return hash(numberText(input));
}

RandomDraw getRandom(int min, int max, std::int64_t seed) {
  constexpr double kModulus = 1048576;
  const double next = std::fmod(2045 * static_cast<double>(seed) + 1, kModulus);
  const double value = std::floor(min + (static_cast<double>(max) - min) * (next / kModulus) + 0.5);
  return {static_cast<std::int64_t>(value), static_cast<std::int64_t>(next)};
}

Vec3 calculateBezierPointForQuadratic(float t, Vec2 p0, Vec2 p1, Vec2 p2) {
  const float rest = 1 - t;
  return {rest * rest * p0 + 2 * t * rest * p1 + t * t * p2, 0.0F};
}

std::map<std::string, int> CreatEnumTable(const std::vector<std::string>& names, int index) {
  std::map<std::string, int> table;
  for (const std::string& name : names) table[name] = ++index;
  return table;
}

std::vector<double> CreatCoefTable(const std::vector<std::string>& names) {
  return std::vector<double>(names.size());
}

namespace string {

std::vector<std::string> split(std::string_view s, std::string_view p) {
  std::vector<std::string> runs;
  for (std::size_t begin = s.find_first_not_of(p); begin != s.npos;) {
    const std::size_t end = std::min(s.find_first_of(p, begin), s.size());
    runs.emplace_back(s.substr(begin, end - begin));
    begin = s.find_first_not_of(p, end);
  }
  return runs;
}

std::string caseinsensitive(std::string_view pattern) {
  std::string result;
  bool escaped = false;
  for (const unsigned char character : pattern) {
    if (!escaped && std::isalpha(character)) {
      result += fmt::format("[{:c}{:c}]", std::tolower(character), std::toupper(character));
    } else {
      result += static_cast<char>(character);
    }
    escaped = !escaped && character == '%';
  }
  return result;
}

std::optional<AnyVector> tovector(std::string_view text) {
  std::vector<float> n;
  for (const std::string& piece : split(text, ",")) {
    const auto number = parseNumber(piece);
    if (!number) return std::nullopt;
    n.push_back(*number);
  }
  if (n.size() == 1) return n[0];
  if (n.size() == 2) return Vec2(n[0], n[1]);
  if (n.size() == 3) return Vec3(n[0], n[1], n[2]);
  if (n.size() == 4) return Vec4(n[0], n[1], n[2], n[3]);
  return std::nullopt;
}

}  // namespace string

}  // namespace kelsa
