#pragma once

#include <span>

#include "engine/scene/render_component.h"
#include "framework/context.h"

namespace kelsa {

/// The earlier form of PointNode: ready at once, with a fixed material and no transform.
class PointRender {
 public:
  PointRender(Context& context, std::size_t count, Vec4 color);

  void SetShow(bool show) { render_.setRenderProperty(engine::RenderProperty::RP_SHOW, show); }
  void Update(std::span<const Vec2> points);

 private:
  engine::Node node_;
  engine::RenderComponent& render_;
  engine::VertexStream vertexstream_;
};

}  // namespace kelsa
