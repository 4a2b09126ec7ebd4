// How a model node comes from its folder; model_node.cpp has its controls.

#include "engine/scene/engine.h"
#include "models/model_material.h"
#include "models/model_node.h"

namespace kelsa::dorviknode {
namespace {

using namespace engine;

Slot uniform(Context& context, std::string_view name) {
  return context.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, name);
}

}  // namespace

// The file is read here for its version and again in readVersion, since CreateResource2 and
// CreateResource3 can also be called on their own. Version 1 drops retarget_rootpath: its
// skeletons belong to single meshes, and retargeting works on the shared one.
bool ModelNode::CreateResource(const std::string& rootpath, const Path& defmaterial, MemoryUse memoryuseage,
                               const Path& retarget_rootpath) {
  const auto config = readModelConfig(context_, rootpath);
  if (!config) return false;
  if (config->version == 2) return CreateResource2(rootpath, defmaterial, memoryuseage, retarget_rootpath);
  if (config->version == 3) return CreateResource3(rootpath, defmaterial, memoryuseage, retarget_rootpath);
  return build(*config, defmaterial, memoryuseage, std::nullopt);
}

bool ModelNode::CreateResource2(const std::string& rootpath, const Path& defmaterial, MemoryUse memoryuseage,
                                const Path& retarget_rootpath) {
  const auto config = readVersion(rootpath, 2);
  return config && build(*config, defmaterial, memoryuseage, retarget_rootpath);
}

bool ModelNode::CreateResource3(const std::string& rootpath, const Path& defmaterial, MemoryUse memoryuseage,
                                const Path& retarget_rootpath) {
  const auto config = readVersion(rootpath, 3);
  return config && build(*config, defmaterial, memoryuseage, retarget_rootpath);
}

std::optional<ModelConfig> ModelNode::readVersion(const std::string& rootpath, int wanted) {
  auto config = readModelConfig(context_, rootpath);
  if (!config || config->version != wanted) return std::nullopt;
  // Set only on a match, so a refused file leaves the member as it was.
  version = wanted;
  return config;
}

bool ModelNode::build(const ModelConfig& config, const Path& defmaterial, MemoryUse use,
                      const Path& retarget_rootpath) {
  // Must come before the meshes, as bindSkin takes its joints from skeletonNode. A failure does
  // not stop the loop: the meshes are still created, but unbound, and the result is false.
  const bool has_joints = createSkeleton(config, retarget_rootpath);
  bool created = true;
  for (const MeshRecord& record : config.meshes) {
    addMesh(std::make_unique<MeshNode>(context_), record);
    MeshNode& mesh = *meshes_.back();
    isSkined = isSkined || record.skinned;
    // After a failure the short circuit skips the loading while addMesh goes on: if the second of
    // three meshes fails, the third is in nodes but its resource is not created.
    created =
        created && createMesh(mesh, record, defmaterial, use) && (!has_joints || bindSkin(mesh, record));
  }
  return created && has_joints;
}

bool ModelNode::createSkeleton(const ModelConfig& config, const Path& retarget_rootpath) {
  if (!config.skeleton) return true;
  const SkeletonRecord& own = *config.skeleton;
  // Stays set when a step below fails, so the animation controls then still go to this node.
  skeletonNode = std::make_unique<SkeletonNode>(context_);
  AttachNode(*skeletonNode);
  // Tested before the version, so versions 2 and 3 are retargeted alike. Only the default
  // animation is handed over, and hasAnimation has to pass before original is used as an index.
  if (retarget_rootpath) {
    const auto other = readRetargetConfig(context_, *retarget_rootpath);
    if (!other || !hasAnimation(config)) return false;
    skeletonNode->SetRetargetSkeletonAndAnims(own.name, own.animations[own.original], other->name,
                                              other->animations[0]);
  } else if (config.version == 3) {
    skeletonNode->SetSkeletonAndAnims2(own.name, own.animations, own.hasscale, own.original_name);
  } else {
    skeletonNode->SetSkeletonAndAnims(
        own.name, own.animations.empty() ? std::nullopt : std::optional(own.animations[0]));
  }
  // Success is judged by the rig, whichever branch ran.
  return skeletonNode->skeleton->rig() != nullptr;
}

bool ModelNode::hasAnimation(const ModelConfig& config) const {
  if (!config.skeleton || !config.skeleton->animations.empty()) return true;
  context_.log.ERROR(config.path + ": skeleton has no \"animation\"");
  return false;
}

void ModelNode::addMesh(std::unique_ptr<MeshNode> mesh, const MeshRecord& record) {
  mesh->SetSequence(sequence);
  mesh->SetShow(isShow);
  mesh->SetShadowCaster(isCaster.value_or(true));
  if (keepsource) mesh->SetKeepSource(true);
  pushTextures(*mesh, record.material);
  mesh->SetBindBox(record.boundingbox);
  // The first mesh replaces the box, so the one from before the build does not count. The test
  // needs meshes_ as it is before the mesh joins it below.
  SetBindBox(meshes_.empty() ? record.boundingbox : GetBindBox().merged(record.boundingbox));
  AttachNode(*mesh);
  // nodes points at the mesh itself, which stays in place when the vector grows and moves its
  // owners. The parameter mesh is null after this line.
  nodes[record.name] = meshes_.emplace_back(std::move(mesh)).get();
}

void ModelNode::pushTextures(MeshNode& mesh, const MaterialRecord& material) {
  using namespace ShaderEntity;
  if (material.basecolor) mesh.PushTextureMetadata(TEXTURE_DIFFUSE, *material.basecolor);
  if (material.normal) mesh.PushTextureMetadata(TEXTURE_BUMP, *material.normal);
  if (material.reflection)
    mesh.PushTextureMetadata(TEXTURE_REFLECTION, *material.reflection, TextureWrap::TW_MIRRORED_REPEAT);
  // readMaterial demands the other two textures beside this one, so both dereferences hold. They
  // are pushed a second time here, under the uniforms of their own.
  if (material.metallicroughness) {
    mesh.PushTextureMetadata(uniform(context_, "TEXTURE_AMR"), *material.metallicroughness);
    mesh.PushTextureMetadata(uniform(context_, "TEXTURE_NORMAL"), *material.normal);
    mesh.PushTextureMetadata(uniform(context_, "TEXTURE_ALDEBO"), *material.basecolor);
  }
}

bool ModelNode::createMesh(MeshNode& mesh, const MeshRecord& record, const Path& defmaterial, MemoryUse use) {
  if (record.material.reflection) mesh.SetParameter(uniform(context_, "UNIFORM_REFFACTOR"), 1.0F);
  const std::string material = materialPathOf(record, defmaterial);
  const SkeletonType type = skeletonTypeOf(record.hasscale);
  // Without an animation path MeshNode adds no skeleton of its own; the joints then come from the
  // shared one, if there is one.
  if (!record.skeleton)
    return mesh.CreateResource(record.path, material, {}, {}, 0, type, use, record.outline);
  // withOneAnimation filled this list, so entry 0 exists. The call below passes no outline, as
  // version 1 reads none.
  const AnimationRecord& animation = record.skeleton->animations[0];
  return mesh.CreateResource(record.path, material, record.skeleton->name, animation.name,
                             animation.framecount, type, use);
}

bool ModelNode::bindSkin(MeshNode& mesh, const MeshRecord& record) {
  const SkeletonComponent* joints = skeletonNode ? skeletonNode->skeleton : mesh.skeleton;
  // A mesh without a bone count or joints counts as bound, so a rigid part does not fail the
  // model.
  if (!record.maxbonecnt || !joints) return true;
  // Joins skincoms before binding, so a component whose Bind fails is in the list too.
  skincoms.push_back(&mesh.node->add<SkinComponent>(context_.engine, *mesh.render, record.hasscale));
  return skincoms.back()->Bind(*joints, record.path);
}

}  // namespace kelsa::dorviknode
