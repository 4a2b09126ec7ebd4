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

  engine::LightComponent* light;
};

}  // namespace kelsa::dorviknode
