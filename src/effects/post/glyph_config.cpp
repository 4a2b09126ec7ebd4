#include "effects/post/glyph_config.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "effects/post/glyph_expression.h"
#include "engine/gfx/texture_stream.h"
#include "framework/kelsajson.h"

namespace kelsa::glyph {
namespace {

using nlohmann::json;

int readCount(json& mapping, const char* key) {
  const double count = mapping[key].is_number() ? mapping[key].get<double>() : 0;
  if (count < 1 || count > engine::kMaxTextureSide || count != std::floor(count)) {
    throw std::invalid_argument(
        fmt::format("\"{}\" must be a whole number from 1 to {}", key, engine::kMaxTextureSide));
  }
  return static_cast<int>(count);
}

// `unit` is the side of the view that counts as 1.
float readValue(const json& value, Vec2 view, double unit) {
  if (!value.is_string() && !value.is_number())
    throw std::invalid_argument("expected a number or an expression");
  return evaluate(value.is_string() ? value.get<std::string>() : value.dump(),
                  {view.x / unit, view.y / unit, 1 / unit});
}

Vec2 readPair(const json& pair, Vec2 view) {
  if (!pair.is_array() || pair.size() < 2) throw std::invalid_argument("expected a list of two values");
  return {readValue(pair[0], view, view.x), readValue(pair[1], view, view.y)};
}

LineSetting readLine(const json& entry, std::size_t line, Vec2 view) {
  if (!entry.is_object()) throw std::invalid_argument(fmt::format("line {}: expected a JSON object", line));
  LineSetting setting;
  const std::pair<const char*, Vec2&> pairs[] = {{"size", setting.size},
                                                 {"spacing", setting.spacing},
                                                 {"anchor", setting.anchor},
                                                 {"offset", setting.offset}};
  for (const auto& [key, value] : pairs) {
    try {
      if (entry.contains(key)) value = readPair(entry[key], view);
    } catch (const std::invalid_argument& error) {
      throw std::invalid_argument(fmt::format("line {}: \"{}\": {}", line, key, error.what()));
    }
  }
  return setting;
}

}  // namespace

Mapping readMapping(const std::string& text) {
  json config = JsonCache::LoadJsonString(text).value_or(json());
  if (!config.is_object()) throw std::invalid_argument("expected a JSON object");
  Mapping mapping{{readCount(config, "col"), readCount(config, "row")}};
  if (!config["map"].is_string()) throw std::invalid_argument(R"("map" must be a text)");
  const int columns = mapping.grid.x;
  int cell = 0;
  for (const unsigned char byte : config["map"].get<std::string>().substr(0, columns * mapping.grid.y)) {
    mapping.map[byte] = IVec2(cell % columns, cell / columns);
    ++cell;
  }
  return mapping;
}

std::vector<LineSetting> readSettings(const std::string& text, Vec2 view) {
  const auto content = JsonCache::LoadJsonString(text);
  if (!content || !content->is_array()) throw std::invalid_argument("expected a JSON list");
  std::vector<LineSetting> settings;
  for (const json& entry : *content) settings.push_back(readLine(entry, settings.size() + 1, view));
  return settings;
}

}  // namespace kelsa::glyph
