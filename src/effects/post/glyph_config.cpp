/*
 * Turns the glyph effect's two JSON texts into a byte-to-cell table and a list of line settings.
 * Lengths may be numbers or expressions, and the expressions are evaluated here, so the settings
 * hold for one view size.
 */
#include "effects/post/glyph_config.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "effects/post/glyph_expression.h"
#include "engine/core/json_field.h"
#include "engine/gfx/texture_stream.h"
#include "framework/kelsajson.h"

namespace kelsa::glyph {
namespace {

using engine::JsonField;
using nlohmann::json;

// `unit` is the side of the view that counts as 1.
float readValue(const JsonField& value, Vec2 view, double unit) {
  if (!value.isText()) return value.number();
  try {
    // In a view of 200 x 100, a horizontal value sees width 1, height 0.5 and pixel 0.005, while a
    // vertical one sees width 2, height 1 and pixel 0.01.
    return evaluate(value.text(), {view.x / unit, view.y / unit, 1 / unit});
  } catch (const std::invalid_argument& error) {
    // Reports the parser's message through the JSON value it belongs to.
    value.fail(fmt::format("is a bad expression: {}", error.what()));
  }
}

LineSetting readLine(const JsonField& entry, Vec2 view) {
  // A key that is left out keeps the default from LineSetting.
  const auto pairOr = [&](const char* key, Vec2 absent) {
    if (!entry.find(key)) return absent;
    const std::vector<JsonField> pair = entry[key].items(2);
    return Vec2{readValue(pair[0], view, view.x), readValue(pair[1], view, view.y)};
  };
  const LineSetting usual;
  return {pairOr("size", usual.size), pairOr("spacing", usual.spacing), pairOr("anchor", usual.anchor),
          pairOr("offset", usual.offset)};
}

}  // namespace

Mapping readMapping(const std::string& text) {
  const json document = JsonCache::LoadJsonString(text).value_or(json());
  const JsonField config(document);
  const auto count = [&](const char* key) { return config[key].wholeWithin(1, engine::kMaxTextureSide); };
  Mapping mapping{{count("col"), count("row")}};
  const int columns = mapping.grid.x;
  int cell = 0;
  // Characters beyond the last cell are cut off. Cells are counted along the rows: with 4 columns,
  // cell 5 is column 1, row 1. If a byte occurs twice, its later cell holds. The byte is unsigned
  // so that it can index all 256 entries.
  for (const unsigned char byte : config["map"].text().substr(0, columns * mapping.grid.y)) {
    mapping.map[byte] = IVec2(cell % columns, cell / columns);
    ++cell;
  }
  return mapping;
}

std::vector<LineSetting> readSettings(const std::string& text, Vec2 view) {
  const json document = JsonCache::LoadJsonString(text).value_or(json());
  std::vector<LineSetting> settings;
  for (const JsonField& entry : JsonField(document).items()) settings.push_back(readLine(entry, view));
  return settings;
}

}  // namespace kelsa::glyph
