#pragma once

#include "models/model_config.h"

namespace kelsa::dorviknode {

/// The path of a mesh's material. A reflection texture wins over skinning, that over a metallic-roughness
/// texture, and that over `defmaterial`.
[[nodiscard]] std::string materialPathOf(const MeshRecord& mesh,
                                         const std::optional<std::string>& defmaterial);

}  // namespace kelsa::dorviknode
