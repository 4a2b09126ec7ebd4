/*
 * Wraps a render component for nodes that draw. Textures, material and mesh are queued as
 * metadata, and CreateResource then builds from them; parameters and properties go straight to the
 * component.
 */
#include "framework/nodes/render_node.h"

#include "engine/scene/engine.h"

namespace kelsa::dorviknode {

using namespace engine;

RenderNode::RenderNode(Context& context)
    : TransNode(context), render(&node->add<RenderComponent>(context.engine)) {}

void RenderNode::RigidBodyComponent(ShapeType shape, float mass) {
  // Once there is a body, another call changes neither its shape nor its mass.
  if (rigid) return;
  TransNode::RigidBodyComponent(
      fitShape(shape, render->GetOriginalBindBox(), GetVertexStream(), GetIndexStream()), mass);
}

void RenderNode::PushTextureMetadata(Slot slot, const std::string& path, TextureWrap wrap) {
  render->PushMetadata(RenderObjectTextureMetadata{slot, {path, {wrap}}});
}

bool RenderNode::CreateResource(const std::string& materialPath, RenderMode renderMode,
                                VertexStream vertexStream, std::optional<IndicesStream> indexStream) {
  render->PushMetadata(PathMetadata{materialPath});
  render->PushMetadata(RenderObjectMeshMetadate{renderMode, std::move(vertexStream), std::move(indexStream)});
  return render->CreateResource();
}

void RenderNode::SetParameter(Slot slot, std::optional<Parameter> value) {
  if (!value) return;
  // The variant can hold a texture pointer that is null, which the check for an absent value does
  // not catch.
  if (const auto* texture = std::get_if<TexturePtr>(&*value); texture && !*texture) return;
  render->SetParameter(slot, std::move(*value));
}

void RenderNode::SetShow(bool show) {
  // The assignment inside the call stores the new state and passes it on. Only a change reaches
  // the component, so a property set directly on `render` leaves `isshow` out of step.
  if (show != isshow) render->setRenderProperty(RenderProperty::RP_SHOW, isshow = show);
}

void RenderNode::SetShadowCaster(bool caster) {
  if (caster != iscaster) render->setRenderProperty(RenderProperty::RP_SHADOW_CASTER, iscaster = caster);
}

Slot RenderNode::uniformSlot(std::string_view name) const {
  return context_.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, name);
}

}  // namespace kelsa::dorviknode
