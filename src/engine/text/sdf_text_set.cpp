#include "engine/text/sdf_text_set.h"

#include <algorithm>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/guarded.h"
#include "engine/core/resource_error.h"
#include "engine/text/utf8.h"

namespace kelsa::engine {
namespace {

using nlohmann::json;

bool isRow(const json& row) {
  const auto is_share = [](const json& value) { return value.is_number() && value >= 0 && value <= 1; };
  return row.is_array() && row.size() == 5 && row[0].is_number_unsigned() && row[0] <= 0x10FFFF &&
         std::all_of(row.begin() + 1, row.end(), is_share);
}

std::map<char32_t, GlyphRect> readTable(const FileSystem& files, const std::string& path) {
  const json rows = json::parse(files.ReadFile(path).value_or(""), nullptr, false);
  if (!rows.is_array()) throw ResourceError(fmt::format("{}: not a readable list of glyphs", path));
  std::map<char32_t, GlyphRect> table;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const json& row = rows[i];
    if (!isRow(row)) {
      throw ResourceError(
          fmt::format("{}: [{}] is not a character code and four numbers from 0 to 1", path, i));
    }
    table[row[0].get<std::uint32_t>()] = {row[1], row[2], row[3], row[4]};
  }
  return table;
}

}  // namespace

void SDFTextSetEntity::ReadUVInfo(const std::string& path) {
  runGuarded(log_, "reading a glyph table", [&] { table_ = readTable(files_, path); });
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
