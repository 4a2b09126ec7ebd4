#include "effects/module_table.h"

#include "engine/scene/engine.h"
#include "engine/scene/post_effect_script.h"

namespace kelsa {

void installPostEffects(engine::Engine& engine) {
  engine.load_post_effect = [](std::string_view) { return nullptr; };
}

std::vector<std::string> listModules() {
  return {};
}

std::string modulePath(std::string_view name) {
  return (name.starts_with("posteffect/") ? "comm:script/dorvikutility/" : "comm:script/") +
         std::string(name);
}

}  // namespace kelsa
