#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelsa {

namespace engine {
class Engine;
}

/// Lets the engine's post-effect entities load every module of this folder by its resource path, with or
/// without an extension.
void installPostEffects(engine::Engine& engine);

/// The short names, such as "posteffect/bloom" and "filter/sobel", of the modules that work on a picture
/// alone.
[[nodiscard]] std::vector<std::string> listModules();

/// The resource path for a short name.
[[nodiscard]] std::string modulePath(std::string_view name);

}  // namespace kelsa
