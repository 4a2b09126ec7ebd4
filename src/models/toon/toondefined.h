#pragma once

#include <map>
#include <string>

/// What the toon model and the toon types share.
namespace kelsa::toondefined {

/// Whether a toon mesh's material is a file's path or source text.
enum class matsrcType { File = 1, String = 2 };

/// From a mesh's name, as "config.json" writes it, to its toon type.
using MeshTable = std::map<std::string, std::string>;

/// The table for a model that is given no other.
[[nodiscard]] const MeshTable& matuse();

/// The lines that start the text of a skin material, and of a hair or cloth material.
[[nodiscard]] std::string skin_includeStr();
[[nodiscard]] std::string hair_includeStr();

inline constexpr float gammavalue = 1.0F;

}  // namespace kelsa::toondefined
