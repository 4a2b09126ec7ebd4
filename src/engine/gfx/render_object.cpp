/*
 * Collects pushed passes, textures and a mesh, and installs them together in CreateResource.
 * Everything is loaded into locals first and moved into the object only when all of it succeeded,
 * so a failure leaves the object drawable as before. Draw then hands each installed pass to the
 * pipeline.
 */
#include "engine/gfx/render_object.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/pipeline.h"

namespace kelsa::engine {

MaterialEntity& RenderObjectEntity::MakeMaterialAttachment(RenderObjectMaterialMetadata material) {
  // A deque keeps references to its elements through later additions and through the moves in
  // CreateResource, so the caller may go on setting values on the returned pass.
  return pushed_.passes.emplace_back(MaterialEntity{std::move(material)});
}

void RenderObjectEntity::PushMetadata(RenderObjectMeshMetadate mesh) {
  pushed_.mesh = std::make_unique<Mesh>(std::move(mesh));
}

void RenderObjectEntity::PushMetadata(RenderObjectTextureMetadata texture) {
  pushed_.textures.push_back(std::move(texture));
}

bool RenderObjectEntity::CreateResource() {
  // Takes the pushed things out first, so they are dropped on failure too and a retry has to push
  // them again.
  Pushed pushed = std::exchange(pushed_, {});
  if (!isComplete(pushed)) return false;
  for (MaterialEntity& pass : pushed.passes) {
    pass.material = graphics_.materials.load(pass.metadata);
    if (!pass.material) return false;
  }
  // Textures are set on a copy, so one that fails to load leaves the earlier ones unapplied.
  Parameters parameters = parameters_;
  for (const auto& [slot, file] : pushed.textures) {
    TexturePtr texture = graphics_.loadTexture(file);
    if (!texture) return false;
    parameters.set(slot, std::move(texture));
  }

  parameters_ = std::move(parameters);
  // Nothing below can fail. Without new passes or a new mesh the current ones stay.
  if (!pushed.passes.empty()) passes_ = std::move(pushed.passes);
  if (pushed.mesh) mesh_ = std::move(pushed.mesh);
  return true;
}

bool RenderObjectEntity::isComplete(const Pushed& pushed) const {
  // A mesh installed earlier is enough when only passes or textures were pushed.
  if (!pushed.mesh && !mesh_) {
    graphics_.log.ERROR("a render object has no mesh");
    return false;
  }
  if (pushed.mesh && !pushed.mesh->indicesFit()) {
    graphics_.log.ERROR("a render object's mesh has an index beyond its vertices");
    return false;
  }
  return true;
}

bool RenderObjectEntity::hasParameter(Slot slot) const {
  return std::ranges::any_of(passes_, [&](const MaterialEntity& pass) {
    // Looks through the techniques for every light type, not just the ambient one that Draw uses.
    return std::ranges::any_of(pass.material->techniques,
                               [&](const Technique& technique) { return technique.program->reads(slot); });
  });
}

void RenderObjectEntity::ChangeVertexBuffer(const VertexStream& vertices) {
  if (mesh_) mesh_->changeVertices(vertices);
}

void RenderObjectEntity::ChangeIndexBuffer(const IndicesStream& indices) {
  if (mesh_) mesh_->editIndices() = indices;
}

const VertexStream* RenderObjectEntity::GetVertexStream() const {
  // A released stream has no attributes left, which is how it is told from one still held.
  return mesh_ && !mesh_->vertices().attributes().empty() ? &mesh_->vertices() : nullptr;
}

const IndicesStream* RenderObjectEntity::GetIndexStream() const {
  if (!mesh_) return nullptr;
  const auto& indices = mesh_->indices();
  return indices ? &*indices : nullptr;
}

void RenderObjectEntity::Draw(Pipeline& pipeline) {
  for (const MaterialEntity& pass : passes_) {
    pipeline.draw({this, &pass, &pass.material->under(LightType::LT_AMBIENT), Mat4(1.0F)});
  }
}

}  // namespace kelsa::engine
