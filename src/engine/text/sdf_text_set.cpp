/*
 * Looks up the atlas rectangles of a string's characters in a table read from JSON. `InsertString`
 * copies them from the table in force at that moment, so a table read later does not alter the
 * string already held.
 */
#include "engine/text/sdf_text_set.h"

#include <nlohmann/json.hpp>

#include "engine/core/guarded.h"
#include "engine/core/json_field.h"
#include "engine/text/utf8.h"

namespace kelsa::engine {
namespace {

/// A row is a character code and four shares of the atlas's sides.
std::map<char32_t, GlyphRect> readTable(const FileSystem& files, const std::string& path) {
  const nlohmann::json document = JsonField::load(files, path);
  std::map<char32_t, GlyphRect> table;
  for (const JsonField& entry : JsonField(document, path).items()) {
    const std::vector<JsonField> row = entry.items(5, 5);
    const auto share = [&](int column) { return row[column].numberWithin(0, 1); };
    // A code that occurs twice keeps its last row.
    table[row[0].wholeWithin(0, 0x10FFFF)] = {share(1), share(2), share(3), share(4)};
  }
  return table;
}

}  // namespace

void SDFTextSetEntity::ReadUVInfo(const std::string& path) {
  // `table_` is assigned only after the whole file has been read, so an error midway leaves the
  // old table.
  runRefusing(log_, "reading a glyph table", [&] { table_ = readTable(files_, path); });
}

void SDFTextSetEntity::InsertString(std::string_view text) {
  std::vector<GlyphRect> rects;
  for (const char32_t code : decodeLine(text)) {
    const auto found = table_.find(table_.contains(code) ? code : U'?');
    if (found != table_.end()) rects.push_back(found->second);
  }
  string_ = String(std::move(rects));
}

}  // namespace kelsa::engine
