/*
 * Builds a model from a version-2 folder, with a toon mesh for each record that the table names.
 * CreateResource2 reads the config, creates the skeleton, then gives a mesh its toon type before
 * creating it, because the material text comes from that type.
 */
#include "models/toon/chara_model_toon_node.h"

#include "engine/scene/engine.h"
#include "models/toon/mesh_node_toon.h"

namespace kelsa::dorviknode {

using namespace engine;

charaModelToonNode::charaModelToonNode(Context& context) : ModelNode(context) {
  for (const char* name : {"INTERNAL_EYETOOBJDIR", "INTERNAL_LightTOOBJDIR"}) {
    context.engine.graphics.materials.NewParameterSlot(SlotKind::INTERNAL, name);
  }
}

bool charaModelToonNode::CreateResource2(const std::string& rootpath, const Path& /*defmaterial*/,
                                         MemoryUse memoryuseage, const Path& /*retarget_rootpath*/) {
  const auto config = readVersion(rootpath, 2);
  if (!config || !hasAnimation(*config)) return false;
  const bool has_joints = createSkeleton(*config, std::nullopt);
  const toondefined::MeshTable& table = matuse ? *matuse : toondefined::matuse();
  bool created = true;
  for (const MeshRecord& record : config->meshes) {
    if (!table.contains(record.name)) continue;
    auto owned = std::make_unique<MeshNodeToon>(context_);
    MeshNodeToon& mesh = *owned;
    mesh.SetMaterialSrcType(toondefined::matsrcType::String);
    mesh.SetToonShader(table.at(record.name));
    // Moving the pointer leaves the object where it is, so `mesh` still refers to it below.
    addMesh(std::move(owned), record);
    // After one failure `created` short-circuits: later meshes are still added, but their
    // CreateResource is not called.
    created =
        created && mesh.CreateResource(record.path, {}, {}, {}, 0, SkeletonType::WithScale, memoryuseage);
  }
  return created && has_joints;
}

TexturePtr charaModelToonNode::CreateTex(const std::string& strpath) const {
  return context_.engine.graphics.loadTexture({strpath, {TextureWrap::TW_CLAMP_TO_BORDER}});
}

}  // namespace kelsa::dorviknode
