/*
 * Sets up a drawable set of points entirely in its constructor, then lets Update move them through
 * the stream functions of PointNode. The count given at construction is the upper limit for each
 * Update.
 */
#include "framework/nodes/point_render.h"

#include <tuple>

#include "engine/scene/engine.h"
#include "framework/nodes/point_node.h"

namespace kelsa {

using namespace engine;

// `node_` is declared before `render_`, so it exists when the component is added to it.
PointRender::PointRender(Context& context, std::size_t count, Vec4 color)
    : render_(node_.add<RenderComponent>(context.engine)), vertexstream_(dorviknode::unplacedPoints(count)) {
  render_.PushMetadata(PathMetadata{"comm:documents/material/pointrender.material"});
  render_.PushMetadata(RenderObjectMeshMetadate{RenderMode::RM_POINTS, vertexstream_});
  std::ignore = render_.CreateResource();
  render_.SetParameter(context.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, "POINT_COLOR"),
                       color);
}

void PointRender::Update(std::span<const Vec2> points) {
  dorviknode::movePoints(points, vertexstream_, render_);
}

}  // namespace kelsa
