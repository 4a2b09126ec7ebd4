/*
 * Couples a scene node with a light component: the constructor adds the component to the node, and
 * the setters forward to it through `light`. The shadow cameras are wrapped on the first request
 * and then kept in this object.
 */
#pragma once

#include "engine/scene/light_component.h"
#include "framework/nodes/camera_node.h"

namespace kelsa::dorviknode {

/// A node with a light. engine::LightComponent explains the operations.
class LightNode : public TransNode {
 public:
  LightNode(Context& context, engine::LightType lightType)
      : TransNode(context), light(&node->add<engine::LightComponent>(context.engine, lightType)) {}

  void SetColor(Vec3 color) { light->SetColor(color); }
  void SetLocalDirection(Vec3 dir) { light->SetLocalDirection(dir); }
  void SetRange(float range) { light->SetRange(range); }
  void SetLightAngle(float angle) { light->SetLightAngle(angle); }
  void EnableShadowCaster(engine::ShadowType shadowType) { light->EnableShadowCaster(shadowType); }
  void DisableShadowCaster() { light->DisableShadowCaster(); }

  struct ShadowCameras {
    CameraNode& opaque;
    CameraNode& transparent;
  };

  /// Always the same two views; moving one moves the light.
  ShadowCameras GetShadowCamera() {
    // Each wrapper is built only once, so later calls return references to the same objects. Those
    // references must not outlive this node.
    if (!shadowcamera) shadowcamera.emplace(*this, light->GetShadowCamera());
    if (!transparentshadowcamera) transparentshadowcamera.emplace(*this, light->GetTransparentShadowCamera());
    return {*shadowcamera, *transparentshadowcamera};
  }

  // Set from the component added to `node`, which the TransNode base has to create first.
  engine::LightComponent* light;
  std::optional<CameraNode> shadowcamera;
  std::optional<CameraNode> transparentshadowcamera;
};

}  // namespace kelsa::dorviknode
