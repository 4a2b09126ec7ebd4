#include "engine/spine/atlas.h"

#include <nlohmann/json.hpp>

#include "engine/spine/field.h"

namespace kelsa::engine::spine {
namespace {

Region readRegion(const Field& field, Vec2 sheet) {
  const auto values = field.items(4, 4);
  const Vec2 corner(values[0].number(), values[1].number());
  const Vec2 size(values[2].number(), values[3].number());
  if (size.x <= 0 || size.y <= 0) field.fail("is empty");
  const Vec2 end = corner + size;
  if (corner.x < 0 || corner.y < 0 || end.x > sheet.x || end.y > sheet.y) field.fail("leaves the image");
  return {{corner / sheet, end / sheet}, size};
}

}  // namespace

Atlas Atlas::parse(std::string_view text, std::string_view file) {
  const nlohmann::json document = Field::parse(text, file);
  const Field root(document, file);
  Atlas atlas;
  atlas.image = std::string(file.substr(0, file.find_last_of("/:") + 1)) + root["image"].text();
  const Vec2 sheet = root["size"].pair();
  for (const auto& [name, field] : root["regions"].members()) atlas.regions[name] = readRegion(field, sheet);
  return atlas;
}

}  // namespace kelsa::engine::spine
