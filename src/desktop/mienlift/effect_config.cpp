/*
 * Reads an effect's JSON file into an EffectConfig and refuses fields it does not know. Reshape
 * levels pass through setReshapeLevel, which other callers can use too, so the same names and
 * limits hold for both.
 */
#include "desktop/mienlift/effect_config.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "desktop/mienlift/relative_path.h"
#include "effects/face/facelift.h"
#include "engine/core/json_field.h"
#include "framework/utility.h"

namespace kelsa::desktop {
namespace {

using engine::JsonField;

void require(bool ok, const std::string& failure) {
  if (!ok) throw std::runtime_error(failure);
}

// Reports a refusal again through the field, so that the message also tells where in the file the
// level stands.
void readLevel(const std::string& name, const JsonField& level, EffectConfig& config) {
  const float value = level.number();
  try {
    setReshapeLevel(config, name, value);
  } catch (const std::runtime_error& error) {
    level.fail(fmt::format("is refused: {}", error.what()));
  }
}

}  // namespace

EffectConfig readEffectConfig(Context& context, const std::string& path) {
  const nlohmann::json document = JsonField::load(context.core.files, path);
  const JsonField file(document, path);
  EffectConfig config{.keypoints = file.flag("keypoints")};
  for (const auto& [key, field] : file.members()) {
    if (key == "reshape") {
      for (const auto& [name, level] : field.members()) readLevel(name, level, config);
    } else if (key == "trees") {
      // Tree names start from the effect's own folder: in "fx/cat/effect.json", "tree.json"
      // becomes "fx/cat/tree.json", while "/tree.json" stays as it is.
      for (const JsonField& name : field.items())
        config.trees.push_back(resolvePath(folderOf(path), name.text()));
    } else if (key != "keypoints") {
      field.fail("is not a field of an effect");
    }
  }
  return config;
}

void setReshapeLevel(EffectConfig& config, const std::string& name, double level) {
  const std::vector<std::string> names = EnumTableThinFace();
  const std::map<std::string, int> kinds = CreatEnumTable(names);
  require(kinds.contains(name), fmt::format("{} is none of {}", name, fmt::join(names, ", ")));
  // Both limits are allowed. NaN fails the comparison and is refused as well.
  require(std::abs(level) <= 100, fmt::format("the level of {} is not from -100 to 100", name));
  config.reshape[kinds.at(name)] = level;
}

}  // namespace kelsa::desktop
