#pragma once

#include "engine/gfx/material_source.h"

namespace kelsa::engine {

enum class ShaderStage { Vertex, Fragment };

/// The GLSL of one stage: the listed parts and those they use, and a main() that calls the listed ones in
/// order. Throws ResourceError for a part that no included file defines.
[[nodiscard]] std::string assembleShader(const MaterialSource& source,
                                         const MaterialSource::Definition& definition, ShaderStage stage);

/// The compiler's messages about an assembled shader on one line, with its line numbers turned back into
/// files and lines.
[[nodiscard]] std::string locateMessages(const MaterialSource& source, std::string_view messages);

}  // namespace kelsa::engine
