#pragma once

#include "engine/scene/render_component.h"
#include "engine/spine/spine_component.h"
#include "framework/nodes/trans_node.h"

namespace kelsa::dorviknode {

/// A skeletal 2D animation; docs/skeletons.md describes its files and its queue. It starts shown, and moves
/// only when its owner calls UpdateAnimation.
class SpineNode : public TransNode {
 public:
  using Status = engine::spine::Status;

  explicit SpineNode(Context& context);

  /// False, with an error line from the engine, when something does not load.
  [[nodiscard]] bool CreateResource(std::string_view atlas, std::string_view skel, std::string_view material);

  /// `delay` is in seconds.
  void PushAnimation(std::string_view name, bool loop, float delay) {
    spine->PushAnimation(name, loop, delay);
  }
  void ClearAnimation() { spine->ClearAnimation(); }
  Status UpdateAnimation(double dt) { return spine->UpdateAnimation(static_cast<float>(dt)); }
  bool SetSkin(std::string_view name) { return spine->SetSkin(name); }
  [[nodiscard]] const engine::spine::Bone* FindBone(std::string_view name) const {
    return spine->FindBone(name);
  }
  virtual void SetShow(bool show);
  void BindPose() { spine->BindPose(); }

  engine::RenderComponent* render;
  engine::spine::SpineComponent* spine;
  bool isshow = true;
};

}  // namespace kelsa::dorviknode
