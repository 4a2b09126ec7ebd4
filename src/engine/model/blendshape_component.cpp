/*
 * Blends the positions and normals of a mesh towards its targets. CreateResource loads the
 * targets, takeBase copies the unmoved vertices once there is a mesh, and Update works each frame
 * out from that copy, so rounding does not pile up and zero weights restore the mesh.
 */
#include "engine/model/blendshape_component.h"

#include <fmt/core.h>

#include "engine/model/model_cache.h"

namespace kelsa::engine {

using namespace ShaderEntity;

bool BlendshapeComponent::CreateResource() {
  usable_ = true;
  for (Target& target : targets_) {
    target.file = engine_.subsystem<ModelCache>().loadMesh(target.path);
    if (!target.file) usable_ = false;
  }
  takeBase();
  return usable_;
}

// The mesh may be created before or after the targets.
void BlendshapeComponent::takeBase() {
  const VertexStream* stream = render_.GetVertexStream();
  // A base once taken is kept: after an Update the stream holds moved vertices, which must not
  // become the new base.
  if (!usable_ || !base_.empty() || !stream || !stream->find(ATTRIBUTE_NORMAL)) return;
  for (const auto& [path, file] : targets_) {
    // Update looks up target vertices by the mesh's vertex number, so the counts must be equal.
    // The loop runs on after a mismatch to report each one.
    if (file->vertices.size() == stream->size()) continue;
    engine_.log.ERROR(
        fmt::format("{}: has {} vertices, but the mesh has {}", path, file->vertices.size(), stream->size()));
    usable_ = false;
  }
  for (std::size_t i = 0; i < stream->size(); ++i) {
    base_.push_back({stream->get(ATTRIBUTE_POSITION, i), stream->get(ATTRIBUTE_NORMAL, i)});
  }
}

void BlendshapeComponent::Update() {
  takeBase();
  // The mesh may have changed size since the base was taken; the loop below writes exactly as many
  // vertices as the base has.
  if (!usable_ || base_.empty() || render_.mesh()->vertices().size() != base_.size()) return;
  VertexStream& stream = render_.mesh()->editVertices();
  const std::size_t positions = stream.GetAttributeIndex(ATTRIBUTE_POSITION);
  const std::size_t normals = stream.GetAttributeIndex(ATTRIBUTE_NORMAL);
  for (std::size_t i = 0; i < base_.size(); ++i) {
    Vec3 position = base_[i].position;
    Vec3 normal = base_[i].normal;
    for (std::size_t k = 0; k < std::min(targets_.size(), weights_.size()); ++k) {
      const MeshVertex& target = targets_[k].file->vertices[i];
      // Offsets are taken from the base, not the running sum, so the order of targets does not
      // matter. From 1, targets 3 and 2 at weights 0.5 and 1 give 1 + 1 + 1 = 3.
      position += weights_[k] * (target.position - base_[i].position);
      normal += weights_[k] * (target.normal - base_[i].normal);
    }
    stream.ChangeVertexDataWithAttributeFast(positions, i + 1, Vec4(position, 1.0F));
    stream.ChangeVertexDataWithAttributeFast(normals, i + 1, Vec4(normal, 0.0F));
  }
}

}  // namespace kelsa::engine
