#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/gfx/parameters.h"
#include "engine/particles/affectors.h"
#include "engine/particles/modifier.h"

namespace kelsa {
class JsonCache;
}

namespace kelsa::dorviknode::particlenode {

/// A particle description file, checked. Its paths are joined with the file's folder already.
/// docs/particles.md describes the format.
struct Description {
  struct Transform {
    Vec3 position;
    Vec3 scale;
    Quat rotation;
  };

  struct Mesh {
    std::string folder;
    engine::MeshAffector::From from;
  };

  using Affector =
      std::variant<engine::ValueAffector, engine::AnimationAffector, engine::ShapeAffector, Mesh>;

  struct Texture {
    engine::Slot slot;
    std::string path;
  };

  struct Uniform {
    std::string name;
    engine::Parameter value;
  };

  struct Pass {
    std::vector<Texture> textures;  ///< Those that the pass names.
    std::vector<Uniform> uniforms;  ///< Of a GPU emitter.
    std::vector<std::string> vertex_parts;
    std::vector<std::string> fragment_parts;
  };

  std::string type;  ///< "CPU" or "GPU".
  std::optional<std::string> spawn_type;
  std::optional<std::string> life_type;
  std::optional<float> particle_width;
  std::optional<float> particle_height;
  std::optional<Transform> transform;
  std::vector<Affector> affectors;
  std::vector<Pass> passes;
  std::optional<std::string> alpha_mode;
  engine::ParticleModifier modifier;  ///< Of a CPU emitter: the parameters of all passes, in their order.
};

/// Throws engine::ResourceError, which names the file and the key.
[[nodiscard]] Description readDescription(JsonCache& files, const std::string& path);

}  // namespace kelsa::dorviknode::particlenode
