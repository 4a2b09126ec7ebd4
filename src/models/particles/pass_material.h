#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelsa::engine {
class FileSystem;
}

namespace kelsa::dorviknode::particlenode {

/// The text of one pass's material. Without `alpha_mode` it blends by the particle's alpha.
[[nodiscard]] std::string passMaterial(const std::vector<std::string>& vertex_parts,
                                       const std::vector<std::string>& fragment_parts,
                                       const std::optional<std::string>& alpha_mode);

/// The vertex shader part that a pass lists, of the material `text`, that reads `attribute`, itself or
/// through the parts it uses; nothing when none does or the text does not parse.
[[nodiscard]] std::optional<std::string> vertexPartReading(const engine::FileSystem& files,
                                                           std::string_view text, std::string_view attribute);

}  // namespace kelsa::dorviknode::particlenode
