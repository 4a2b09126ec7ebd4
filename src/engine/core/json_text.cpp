#include "engine/core/json_text.h"

#include <string>

#include <nlohmann/json.hpp>

namespace kelsa::engine {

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

nlohmann::json decodeJson(std::string_view text, int depth) {
  if (!nestsWithin(text, depth)) {
    throw nlohmann::json::out_of_range::create(
        408, "nested more than " + std::to_string(depth) + " levels deep", nullptr);
  }
  return nlohmann::json::parse(text);
}

}  // namespace kelsa::engine
