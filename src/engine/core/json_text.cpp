#include "engine/core/json_text.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/excerpt.h"

namespace kelsa::engine {
namespace {

using nlohmann::json;

/// What follows the reader's "[json.exception.kind.id] " or, for a parse error, its place.
std::string_view reasonOf(std::string_view message, std::string_view after) {
  const std::size_t start = message.find(after);
  return start == message.npos ? message : message.substr(start + after.size());
}

// The reader quotes the token that it stopped at, and a token may be as long as the text.
json decodeBriefly(std::string_view text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& error) {
    if (std::string_view(error.what()).size() <= kLongestExcerpt) throw;
    throw json::parse_error::create(error.id, error.byte, excerpt(reasonOf(error.what(), ": ")), nullptr);
  } catch (const json::out_of_range& error) {
    if (std::string_view(error.what()).size() <= kLongestExcerpt) throw;
    throw json::out_of_range::create(error.id, excerpt(reasonOf(error.what(), "] ")), nullptr);
  }
}

}  // namespace

bool nestsWithin(std::string_view text, int depth) {
  int level = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      if (++level > depth) return false;
    } else if (c == ']' || c == '}') {
      --level;
    }
  }
  return true;
}

json decodeJson(std::string_view text, int depth) {
  // The reader takes a NUL for the end of the text, and would obey what comes before it.
  if (const std::size_t nul = text.find('\0'); nul != text.npos) {
    throw json::parse_error::create(101, nul + 1, "a NUL character, which JSON holds only as \\u0000",
                                    nullptr);
  }
  if (!nestsWithin(text, depth)) {
    throw json::out_of_range::create(kTooDeep, "nested more than " + std::to_string(depth) + " levels deep",
                                     nullptr);
  }
  return decodeBriefly(text);
}

}  // namespace kelsa::engine
