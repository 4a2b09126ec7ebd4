#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelsa::dorviknode::particlenode {

/// The text of one pass's material. Without `alpha_mode` it blends by the particle's alpha.
[[nodiscard]] std::string passMaterial(const std::vector<std::string>& vertex_parts,
                                       const std::vector<std::string>& fragment_parts,
                                       const std::optional<std::string>& alpha_mode);

}  // namespace kelsa::dorviknode::particlenode
