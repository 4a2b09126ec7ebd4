/*
 * Picks a material path from a mesh's textures and skinning, and fills the bone count and
 * transparency into the skinned paths.
 */
#include "models/model_material.h"

#include <fmt/printf.h>

#include "framework/nodes/defiend.h"

namespace kelsa::dorviknode {

std::string materialPathOf(const MeshRecord& mesh, const std::optional<std::string>& defmaterial) {
  using namespace defiend;
  const bool pbr = mesh.material.metallicroughness.has_value();
  if (mesh.material.reflection) return model_reflection_path;
  if (!mesh.skinned) return pbr ? model_pbr_material_path : defmaterial.value_or(model_simple_material_path);
  const char* matrix = pbr ? model_pbr_matrix_material_path : model_matrix_material_path;
  const char* dual = pbr ? model_pbr_dual_material_path : model_dual_material_path;
  // The config readers set skinned only together with a bone count, so the dereference holds. A
  // transparent mesh with 60 bones fills in 60 and "_t".
  return fmt::sprintf(mesh.hasscale ? matrix : dual, *mesh.maxbonecnt, mesh.material.transparent ? "_t" : "");
}

}  // namespace kelsa::dorviknode
