/*
 * Gives a render node a square mesh and a material. The path and text variants differ only in the
 * material metadata and share create, while the split variant gets its mesh from Tesslate and goes
 * through the base class.
 */
#include "framework/nodes/quad_node.h"

#include "framework/nodes/node_utility.h"

namespace kelsa::dorviknode {

bool QuadNode::CreateResource(const std::string& materialPath, bool flip, bool flat) {
  return create(engine::PathMetadata{materialPath}, flip, flat);
}

bool QuadNode::CreateResourceSplited(const std::string& materialPath, bool flip, bool flat, int splitw,
                                     int splith) {
  // Tesslate takes `flat` before `flip`, the reverse of the methods here. Both are bool, so the
  // compiler would not notice a swap. A bad cell count throws here, before anything is queued.
  auto [vertices, indices] = NodeUtility::Tesslate(splitw, splith, flat, flip);
  return RenderNode::CreateResource(materialPath, engine::RenderMode::RM_TRIANGLES, std::move(vertices),
                                    std::move(indices));
}

bool QuadNode::CreateResourceByMaterialBuffer(const std::string& material_buffer, bool flip, bool flat) {
  return create(engine::StringBufferMetadata{material_buffer}, flip, flat);
}

bool QuadNode::create(engine::RenderObjectMaterialMetadata material, bool flip, bool flat) {
  render->PushMetadata(std::move(material));
  render->PushMetadata(engine::quadMesh(flip, flat));
  return render->CreateResource();
}

}  // namespace kelsa::dorviknode
