#include "models/blendshape_node.h"

#include <stdexcept>

namespace kelsa::dorviknode {

BlendshapeNode::BlendshapeNode(Context& context) : MeshNode(context) {
  SetKeepSource(true);  // The targets may come after the first frame.
}

bool BlendshapeNode::AttachBlendshape(const std::string& dir, const std::vector<std::string>& names) {
  if (blendshape) UpdateBlendshape({});  // The new targets start from the plain mesh.
  blendshape = &node->add<engine::BlendshapeComponent>(context_.engine, *render);
  nameMap.clear();
  int position = 0;
  for (const std::string& name : names) {
    nameMap[name] = ++position;
    blendshape->PushMetadata(dir + name + ".mesh");
  }
  return blendshape->CreateResource();
}

void BlendshapeNode::UpdateBlendshape(std::span<const float> weights) {
  if (!blendshape) throw std::logic_error("UpdateBlendshape needs an earlier AttachBlendshape");
  blendshape->SetWeights(weights);
  blendshape->Update();
}

}  // namespace kelsa::dorviknode
