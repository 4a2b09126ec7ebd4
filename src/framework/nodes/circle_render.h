#pragma once

#include "engine/scene/render_component.h"
#include "engine/scene/transform_component.h"
#include "framework/context.h"

namespace kelsa {

/// The earlier form of CircleNode, kept for its callers. It never builds its disc, so it draws nothing, and
/// its transform is attached to no node.
class CircleRender {
 public:
  CircleRender(Context& context, Vec2 /*centeroffset*/, int /*pointcount*/, const std::string& material)
      : render_(node_.add<engine::RenderComponent>(context.engine)) {
    render_.PushMetadata(engine::PathMetadata{material});
    render_.PushMetadata(engine::RenderObjectMeshMetadate{.indices = engine::IndicesStream{}});
  }

  void SetShow(bool show) { render_.setRenderProperty(engine::RenderProperty::RP_SHOW, show); }
  void SetLocalPosition(Vec3 pos) { trans_.SetLocalPosition(pos); }
  void SetLocalScale(Vec3 scale) { trans_.SetLocalScale(scale); }
  void SetParameter(engine::Slot slot, engine::Parameter value) {
    render_.SetParameter(slot, std::move(value));
  }
  void SetSequence(int s) { render_.SetSequence(s); }
  [[nodiscard]] engine::Node& GetNode() { return node_; }

 private:
  engine::Node node_;
  engine::RenderComponent& render_;
  engine::TransformComponent trans_;
};

}  // namespace kelsa
