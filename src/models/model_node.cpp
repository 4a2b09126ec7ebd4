/*
 * Passes the controls and settings of a model on to its parts. Animation goes to what animated
 * picks: the shared skeleton if there is one, else the meshes. Visibility, shadow casting and
 * sequence go to the meshes and are also kept in members, from which addMesh sets up meshes built
 * later; SetParameter keeps nothing and reaches only the meshes that exist.
 */
#include "models/model_node.h"

#include <algorithm>
#include <stdexcept>

namespace kelsa::dorviknode {

ModelNode::ModelNode(Context& context) : TransNode(context), bindbox(&node->add<engine::BindComponent>()) {}

MeshNode* ModelNode::GetMeshNode(const std::string& meshPath) const {
  const auto found = nodes.find(meshPath);
  return found == nodes.end() ? nullptr : found->second;
}

std::vector<AnimationControls*> ModelNode::animated() const {
  if (!isSkined) return {};
  if (skeletonNode) return {skeletonNode.get()};
  std::vector<AnimationControls*> all;
  for (const auto& mesh : meshes_) all.push_back(mesh.get());
  return all;
}

AnimationState ModelNode::UpdateAnimation(double def) {
  using enum AnimationState;
  // Bypasses animated, so a shared skeleton advances even when no mesh is skinned.
  if (skeletonNode) return skeletonNode->UpdateAnimation(def);
  std::vector<AnimationState> states;
  for (AnimationControls* mesh : animated()) states.push_back(mesh->UpdateAnimation(def));
  // The order of this list is the priority: one mesh done and one playing gives AS_PLAYING, and
  // AS_DONE comes out only when no mesh is in one of the other three.
  for (const AnimationState state : {AS_ERROR, AS_PLAYING, AS_STOP, AS_DONE}) {
    if (std::ranges::count(states, state) > 0) return state;
  }
  return AS_STOP;
}

void ModelNode::SetLoop(bool loop) {
  for (AnimationControls* part : animated()) part->SetLoop(loop);
}

void ModelNode::Play() {
  for (AnimationControls* part : animated()) part->Play();
}

void ModelNode::Stop() {
  for (AnimationControls* part : animated()) part->Stop();
}

void ModelNode::Reset(std::optional<double> frame) {
  for (AnimationControls* part : animated()) part->Reset(frame);
}

void ModelNode::SetAnimationInterval(int from, int to) {
  for (AnimationControls* part : animated()) part->SetAnimationInterval(from, to);
}

int ModelNode::GetFrameCount() const {
  int count = 0;
  for (const AnimationControls* part : animated()) count = std::max(count, part->GetFrameCount());
  return count;
}

void ModelNode::SetParameter(engine::Slot slot, const std::optional<engine::Parameter>& value) {
  for (const auto& mesh : meshes_) mesh->SetParameter(slot, value);
}

void ModelNode::SetShow(bool isshow) {
  if (isshow == isShow) return;
  isShow = isshow;
  for (const auto& mesh : meshes_) mesh->SetShow(isshow);
}

void ModelNode::SetShadowCaster(bool iscaster) {
  // isCaster starts unset, so the first call gets through whichever value it brings.
  if (iscaster == isCaster) return;
  isCaster = iscaster;
  for (const auto& mesh : meshes_) mesh->SetShadowCaster(iscaster);
}

void ModelNode::SetSequence(int s) {
  sequence = s;
  for (const auto& mesh : meshes_) mesh->SetSequence(s);
}

void ModelNode::RigidBodyComponent(engine::ShapeType shape, float mass) {
  // Checked first, so a mesh shape for several meshes throws even when rigid is already set.
  if (shape == engine::ShapeType::CST_MESH && meshes_.size() > 1) {
    throw std::logic_error("Physic component only support one mesh node model!");
  }
  if (rigid || meshes_.empty()) return;
  auto fitted =
      engine::fitShape(shape, GetBindBox(), meshes_[0]->GetVertexStream(), meshes_[0]->GetIndexStream());
  // A monostate means that no shape was fitted. The qualifier picks the base class's method, which
  // this one hides.
  if (!std::holds_alternative<std::monostate>(fitted)) TransNode::RigidBodyComponent(std::move(fitted), mass);
}

SkeletonNode& ModelNode::skeleton() const {
  if (!skeletonNode) throw std::logic_error("the model has no shared skeleton");
  return *skeletonNode;
}

}  // namespace kelsa::dorviknode
