#include "desktop/mienlift/effect_config.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "desktop/mienlift/relative_path.h"
#include "effects/face/facelift.h"
#include "framework/utility.h"

namespace kelsa::desktop {
namespace {

using nlohmann::json;

void require(bool ok, const std::string& failure) {
  if (!ok) throw std::runtime_error(failure);
}

void readReshape(const json& levels, EffectConfig& config) {
  require(levels.is_object(), R"("reshape" is not an object)");
  for (const auto& [name, level] : levels.items()) {
    require(level.is_number(), fmt::format("the level of {} is not a number", name));
    setReshapeLevel(config, name, level.get<double>());
  }
}

void readTrees(const json& names, const std::string& folder, EffectConfig& config) {
  require(names.is_array(), R"("trees" is not a list)");
  for (const json& name : names) {
    require(name.is_string(), R"(an entry of "trees" is not a file name)");
    config.trees.push_back(resolvePath(folder, name));
  }
}

EffectConfig parse(const json& document, const std::string& folder) {
  require(document.is_object(), "an effect is a JSON object");
  EffectConfig config;
  for (const auto& [key, value] : document.items()) {
    if (key == "reshape") {
      readReshape(value, config);
    } else if (key == "trees") {
      readTrees(value, folder, config);
    } else if (key == "keypoints") {
      require(value.is_boolean(), R"("keypoints" is neither true nor false)");
      config.keypoints = value.get<bool>();
    } else {
      throw std::runtime_error(fmt::format(R"(an effect has no field "{}")", key));
    }
  }
  return config;
}

}  // namespace

EffectConfig readEffectConfig(Context& context, const std::string& path) {
  try {
    return parse(context.kelsajson.LoadJsonFile(path).value_or(json()), folderOf(path));
  } catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", path, error.what()));
  }
}

void setReshapeLevel(EffectConfig& config, const std::string& name, double level) {
  const std::vector<std::string> names = EnumTableThinFace();
  const std::map<std::string, int> kinds = CreatEnumTable(names);
  require(kinds.contains(name), fmt::format("{} is none of {}", name, fmt::join(names, ", ")));
  require(std::abs(level) <= 100, fmt::format("the level of {} is not from -100 to 100", name));
  config.reshape[kinds.at(name)] = level;
}

}  // namespace kelsa::desktop
