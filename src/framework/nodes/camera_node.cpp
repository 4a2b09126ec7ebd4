/*
 * Creates a camera component on the node that TransNode provides, or works on one that another
 * node owns, and forwards to it through the `camera` pointer. The functions here are those that
 * must first unwrap a post effect or choose between the engine's long and short projection forms.
 */
#include "framework/nodes/camera_node.h"

#include "framework/nodes/post_effect.h"

namespace kelsa::dorviknode {

CameraNode::CameraNode(Context& context, std::optional<IVec2> resolution)
    : TransNode(context), camera(&node->add<engine::CameraComponent>(context.engine, resolution)) {}

void CameraNode::AttachPostEffect(const PostEffect* effect) {
  if (effect) camera->post_effects.attach(effect->GetPostEffect());
}

void CameraNode::DetachPostEffect(const PostEffect& effect) {
  // The effect must have its engine object by now, since a reference is taken to it.
  camera->post_effects.detach(*effect.GetPostEffect());
}

void CameraNode::CreatePerspectiveProjection(float r, float a, std::optional<float> near,
                                             std::optional<float> far) {
  // One plane alone is not used: with `near` 0.1 and no `far`, the call takes the short form and
  // the 0.1 is dropped.
  if (near && far) return camera->CreatePerspectiveProjection(r, a, *near, *far);
  camera->CreatePerspectiveProjection(r, a);
}

void CameraNode::CreateOrthographiProjection(float w, float h, std::optional<float> near,
                                             std::optional<float> far) {
  if (near && far) return camera->CreateOrthographiProjection(w, h, *near, *far);
  camera->CreateOrthographiProjection(w, h);
}

}  // namespace kelsa::dorviknode
