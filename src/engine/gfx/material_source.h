#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/gfx/render_state.h"

namespace kelsa::engine {

class FileSystem;

/// The kind of a light. A material may name a definition for each; the scene's main light picks one.
enum class LightType { LT_AMBIENT, LT_DIRECTIONAL, LT_POINT, LT_SPOT };

/// A material with all that it includes, parsed but not compiled. docs/materials.md describes the language.
struct MaterialSource {
  struct Part {
    std::size_t file = 0;  ///< Index into `files`.
    int line = 0;
    std::vector<std::string> uses;
    std::string glsl;
  };

  struct Definition {
    std::string name;
    std::string place;  ///< "file:line".
    RenderState state;
    float mesh_scale = 1.0F;
    std::vector<std::string> vertex_parts;
    std::vector<std::string> fragment_parts;
    std::map<std::string, std::vector<float>> defaults;
  };

  std::vector<std::string> files;
  std::map<std::string, Part> parts;
  std::vector<Definition> definitions;    ///< Never empty.
  std::array<std::size_t, 4> by_light{};  ///< For each LightType, an index into `definitions`.
  std::vector<std::string> shadow_parts;  ///< The fragment parts for a shadow map; none to cast no shadow.
  std::string macros;                     ///< GLSL lines that go before all parts.
  bool output = false;                    ///< Write the assembled shaders to the debug log.
};

/// Parses `text`, which error messages call `name`, and reads the files it includes. Throws ResourceError.
[[nodiscard]] MaterialSource parseMaterial(const FileSystem& files, const std::string& name,
                                           std::string_view text);

}  // namespace kelsa::engine
