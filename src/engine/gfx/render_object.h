#pragma once

#include <deque>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"

namespace kelsa::engine {

class Graphics;
class Pipeline;

struct RenderObjectTextureMetadata {
  Slot slot;
  TextureFileMetadata file;
};

/// Whether CreateResource must have loaded everything when it returns, or may finish on a worker.
enum class JobType { JT_SYNCHRONOUS, JT_ASYNCHRONOUS };

/// One pass of a render object: a material, and values that only this pass sees.
struct MaterialEntity {
  void SetParameter(Slot slot, Parameter value) { parameters.set(slot, std::move(value)); }

  RenderObjectMaterialMetadata metadata;
  MaterialPtr material;  ///< Null before the object's CreateResource.
  Parameters parameters;
};

/// A mesh with the passes that draw it and their common values.
///
/// What is pushed takes effect at CreateResource. A later CreateResource replaces the passes or the mesh when
/// new ones were pushed, and keeps the values.
class RenderObjectEntity {
 public:
  explicit RenderObjectEntity(Graphics& graphics) : graphics_(graphics) {}

  /// Adds a pass after those pushed before. The reference serves for as long as the pass does.
  MaterialEntity& MakeMaterialAttachment(RenderObjectMaterialMetadata material);
  void PushMetadata(RenderObjectMaterialMetadata material) { MakeMaterialAttachment(std::move(material)); }
  void PushMetadata(RenderObjectMeshMetadate mesh);
  void PushMetadata(RenderObjectTextureMetadata texture);

  /// False, with an error line, when something pushed does not load; the object then stays as it was.
  [[nodiscard]] bool CreateResource();
  void discardPushed() { pushed_ = {}; }

  /// Either type is served by loading at once: the result of CreateResource depends on it.
  void SetJobType(JobType /*type*/) {}

  /// May come before CreateResource. A value on a pass wins over this one.
  void SetParameter(Slot slot, Parameter value) { parameters_.set(slot, std::move(value)); }
  [[nodiscard]] const Parameter* GetParameter(Slot slot) const { return parameters_.find(slot); }

  /// Whether a pass reads the slot.
  [[nodiscard]] bool hasParameter(Slot slot) const;

  /// These two do nothing without a mesh.
  void ChangeVertexBuffer(const VertexStream& vertices);
  void ChangeIndexBuffer(const IndicesStream& indices);

  /// Null when there is none, or when a static mesh has given up its streams.
  [[nodiscard]] const VertexStream* GetVertexStream() const;
  [[nodiscard]] const IndicesStream* GetIndexStream() const;
  void SetKeepSource(bool keep) { keep_source_ = keep; }

  /// Draws every pass, untransformed, into the target pushed last.
  void Draw(Pipeline& pipeline);

  /// Null before the first CreateResource that succeeded.
  [[nodiscard]] Mesh* mesh() const { return mesh_.get(); }
  [[nodiscard]] const std::deque<MaterialEntity>& passes() const { return passes_; }
  [[nodiscard]] std::deque<MaterialEntity>& editPasses() { return passes_; }
  [[nodiscard]] const Parameters& parameters() const { return parameters_; }
  [[nodiscard]] bool keepsSource() const { return keep_source_; }

 private:
  struct Pushed {
    std::deque<MaterialEntity> passes;
    std::unique_ptr<Mesh> mesh;
    std::vector<RenderObjectTextureMetadata> textures;
  };

  [[nodiscard]] bool isComplete(const Pushed& pushed) const;

  Graphics& graphics_;
  Pushed pushed_;
  std::deque<MaterialEntity> passes_;
  std::unique_ptr<Mesh> mesh_;
  Parameters parameters_;
  bool keep_source_ = false;
};

using RenderObjectPtr = std::shared_ptr<RenderObjectEntity>;

}  // namespace kelsa::engine
