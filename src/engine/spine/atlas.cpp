/*
 * Parses an atlas text into named regions, turns their rectangles into texture coordinates and
 * resolves the image path against the atlas's own folder.
 */
#include "engine/spine/atlas.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/json_field.h"

namespace kelsa::engine::spine {
namespace {

Region readRegion(const JsonField& field, Vec2 sheet) {
  const Vec4 values = field.numbers(4);
  const Vec2 corner(values.x, values.y);
  const Vec2 size(values.z, values.w);
  // A region with a positive size that must also end within the sheet rules out a sheet of zero
  // width or height before the division below.
  if (size.x <= 0 || size.y <= 0) field.fail("is empty");
  const Vec2 end = corner + size;
  if (corner.x < 0 || corner.y < 0 || end.x > sheet.x || end.y > sheet.y) field.fail("leaves the image");
  return {{corner / sheet, end / sheet}, size};
}

/// In its shortest form, so that atlases in different folders can share one texture.
std::string besideFile(std::string_view file, const std::string& name) {
  // Without a colon, find gives npos, and npos + 1 wraps to 0, so the scheme is empty. With one,
  // "res:ui/hero.atlas" and "../hero.png" give "res:hero.png".
  const std::string_view scheme = file.substr(0, file.find(':') + 1);
  const auto folder = std::filesystem::path(file.substr(scheme.size())).parent_path();
  return std::string(scheme) + (folder / name).lexically_normal().string();
}

}  // namespace

Atlas Atlas::parse(std::string_view text, std::string_view file) {
  const nlohmann::json document = JsonField::parse(text, file);
  const JsonField root(document, file);
  Atlas atlas;
  atlas.file = file;
  atlas.image = besideFile(file, root["image"].text());
  const Vec2 sheet = root["size"].numbers(2);
  for (const auto& [name, field] : root["regions"].members()) atlas.regions[name] = readRegion(field, sheet);
  return atlas;
}

}  // namespace kelsa::engine::spine
