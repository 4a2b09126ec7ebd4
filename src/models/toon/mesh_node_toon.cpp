/*
 * Gives a mesh its material, from a file or from text that a toon builder generates. SetToonShader
 * must come before CreateResource, which puts the material on the render object, then builds mesh
 * and skeleton, and sets the toon values last.
 */
#include "models/toon/mesh_node_toon.h"

#include <stdexcept>

namespace kelsa::dorviknode {

using namespace engine;

void MeshNodeToon::SetToonShader(const std::string& toonname) {
  const auto found = toontype::wrapperTypes().find(toonname);
  if (found == toontype::wrapperTypes().end())
    throw std::invalid_argument("unknown toon type \"" + toonname + '"');
  // emplace drops an earlier builder, so a second call starts without the blocks and slots of the
  // first.
  toon.emplace(context_).Parse(found->second.Shader, found->second.Properties);
}

bool MeshNodeToon::CreateResource(const std::string& meshpath, const std::string& materialpath,
                                  const std::optional<std::string>& skeletonPath,
                                  const std::optional<std::string>& animationpath, int frames,
                                  SkeletonType aniType, MemoryUse mu) {
  if (matSrcType == toondefined::matsrcType::File) {
    render->PushMetadata(PathMetadata{materialpath});
  } else if (matSrcType == toondefined::matsrcType::String) {
    render->PushMetadata(StringBufferMetadata{toon ? toon->GetMatSrc() : materialpath});
  }
  const bool created = createSkeleton(createMesh(meshpath, mu), skeletonPath, animationpath, frames, aniType);
  if (created && toon) toon->InitProperty(*render);
  return created;
}

}  // namespace kelsa::dorviknode
