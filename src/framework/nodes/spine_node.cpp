/*
 * Builds a skeleton component on a render component of the same engine node, and hands both their
 * resource paths before the skeleton component loads.
 */
#include "framework/nodes/spine_node.h"

namespace kelsa::dorviknode {

using namespace engine;

SpineNode::SpineNode(Context& context)
    : TransNode(context),
      render(&node->add<RenderComponent>(context.engine)),
      spine(&node->add<spine::SpineComponent>(context.engine, *render)) {}

bool SpineNode::CreateResource(std::string_view atlas, std::string_view skel, std::string_view material) {
  spine->PushMetadata({std::string(atlas)});
  spine->PushMetadata({std::string(skel)});
  render->PushMetadata(PathMetadata{std::string(material)});
  return spine->CreateResource();
}

void SpineNode::SetShow(bool show) {
  // Only a change reaches the engine; isshow starts true, so a first SetShow(true) sends nothing.
  if (show != isshow) render->setRenderProperty(RenderProperty::RP_SHOW, isshow = show);
}

}  // namespace kelsa::dorviknode
