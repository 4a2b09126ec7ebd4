#pragma once

#include "engine/scene/render_component.h"
#include "framework/nodes/trans_node.h"

namespace kelsa::dorviknode {

/// A node that draws a mesh. It starts shown and as a shadow caster.
class RenderNode : public TransNode {
 public:
  explicit RenderNode(Context& context);

  /// A body with a shape that fits the mesh; see engine::fitShape.
  void RigidBodyComponent(engine::ShapeType shape, float mass);

  /// Queues an image file for a slot; call it before CreateResource.
  void PushTextureMetadata(engine::Slot slot, const std::string& path,
                           engine::TextureWrap wrap = engine::TextureWrap::TW_REPEAT);

  /// The vertices may be changed later. False, with an error line from the engine, when something does not
  /// load.
  [[nodiscard]] bool CreateResource(const std::string& materialPath, engine::RenderMode renderMode,
                                    engine::VertexStream vertexStream,
                                    std::optional<engine::IndicesStream> indexStream = std::nullopt);

  void SetJobType(engine::JobType type) { render->SetJobType(type); }

  /// An absent value or a null texture changes nothing.
  virtual void SetParameter(engine::Slot slot, std::optional<engine::Parameter> value);

  virtual void SetShow(bool show);
  void SetShadowCaster(bool caster);
  void SetCull(bool cull) { render->setRenderProperty(engine::RenderProperty::RP_CULL, cull); }
  void SetBindBox(const Box& box) { render->SetBindBox(box); }
  [[nodiscard]] Box GetBindBox() const { return render->GetBindBox(); }
  void SetSequence(int sequence) { render->SetSequence(sequence); }
  [[nodiscard]] const engine::VertexStream* GetVertexStream() const { return render->GetVertexStream(); }
  [[nodiscard]] const engine::IndicesStream* GetIndexStream() const { return render->GetIndexStream(); }
  void SetKeepSource(bool keep) { render->SetKeepSource(keep); }
  [[nodiscard]] bool IsRenderProperty(engine::RenderProperty p) const { return render->isRenderProperty(p); }

  engine::RenderComponent* render;
  bool isshow = true;
  bool iscaster = true;

 protected:
  /// Registers a uniform slot, or finds it.
  engine::Slot uniformSlot(std::string_view name) const;
};

}  // namespace kelsa::dorviknode
