/*
 * Queues what a mesh node draws as metadata on its render component, then creates the resource.
 * The material goes first, then the outline as a further material, then the mesh. createMesh runs
 * as an argument of createSkeleton, so the mesh has loaded or failed before a skeleton is
 * attached.
 */
#include "models/mesh_node.h"

#include "engine/model/model_cache.h"
#include "models/preloading.h"

namespace kelsa::dorviknode {

using namespace engine;

bool MeshNode::CreateResource(const std::string& meshpath, const std::string& materialpath,
                              const std::optional<std::string>& skeletonPath,
                              const std::optional<std::string>& animationpath, int frames,
                              SkeletonType aniType, MemoryUse mu,
                              const std::optional<OutlineRecord>& outline) {
  render->PushMetadata(PathMetadata{materialpath});
  if (outline) pushOutline(*outline);
  return createSkeleton(createMesh(meshpath, mu), skeletonPath, animationpath, frames, aniType);
}

void MeshNode::pushOutline(const OutlineRecord& outline) {
  const OutlineSlots slots = registerOutlineSlots(context_);
  MaterialEntity& pass = render->MakeMaterialAttachment(PathMetadata{outline.material});
  pass.SetParameter(slots.color, outline.color);
  pass.SetParameter(slots.width, outline.width);
  pass.SetParameter(slots.min_width, outline.minwidth);
  pass.SetParameter(slots.range_distance, outline.rangedis);
  pass.SetParameter(slots.offset_scale, outline.offsetscale);
}

bool MeshNode::createMesh(const std::string& meshpath, MemoryUse mu) {
  const auto file = context_.engine.subsystem<ModelCache>().loadMesh(meshpath);
  // Leaves before the mesh metadata is pushed, so the render resource is not created either.
  if (!file) return false;
  render->PushMetadata(meshOf(*file, mu));
  return render->CreateResource();
}

bool MeshNode::createSkeleton(bool mesh_created, const std::optional<std::string>& skeletonPath,
                              const std::optional<std::string>& animationpath, int frames,
                              SkeletonType aniType) {
  // A skeletonPath alone has no effect: without an animation the result is just that of the mesh.
  if (!animationpath) return mesh_created;
  skeleton = &node->add<SkeletonComponent>(context_.engine);
  // Without a skeletonPath the animation file also serves as the skeleton file.
  skeleton->PushMetadata(SkeletonFileMetadata{skeletonPath.value_or(*animationpath)});
  skeleton->PushMetadata(KeyframeFileMetadata{aniType, *animationpath});
  // A failed mesh skips this load, yet useFrames still runs and the component stays attached.
  const bool created = mesh_created && skeleton->CreateResource();
  useFrames(frames);
  return created;
}

}  // namespace kelsa::dorviknode
