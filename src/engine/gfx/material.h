#pragma once

#include <memory>
#include <variant>

#include "engine/gfx/material_source.h"
#include "engine/gfx/parameters.h"
#include "engine/gfx/program.h"

namespace kelsa::engine {

struct PathMetadata {
  std::string path;
};

/// Material text that was generated at run time.
struct StringBufferMetadata {
  std::string text;
};

using RenderObjectMaterialMetadata = std::variant<PathMetadata, StringBufferMetadata>;

/// One compiled definition of a material.
struct Technique {
  RenderState state;
  float mesh_scale = 1.0F;
  Parameters defaults;
  std::shared_ptr<const Program> program;
  bool uses_camera = false;  ///< A pass that does not is in screen space, so no frustum can cull it.
};

/// A compiled material. It never changes, and all its users share it.
struct Material {
  [[nodiscard]] const Technique& under(LightType light, bool shadows = false) const {
    return (shadows && !shadowed.empty() ? shadowed : techniques)[by_light[static_cast<int>(light)]];
  }

  std::vector<Technique> techniques;
  std::array<std::size_t, 4> by_light{};
  /// The same with the macro SHADOWS, if they ask for it, so that a scene without shadows does not pay for
  /// them.
  std::vector<Technique> shadowed;
  std::optional<Technique> caster;  ///< Draws the object into a shadow map.
};

using MaterialPtr = std::shared_ptr<const Material>;

}  // namespace kelsa::engine
