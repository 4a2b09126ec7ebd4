#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/nodes/spine_node.h"
#include "framework/sprites/node_utils.h"

namespace kelsa {

/// A skeleton whose units are design pixels, placed in pixels from the screen centre with y up. One that was
/// made before the window existed corrects its size at its first show after that.
class BaseSpineNode : public dorviknode::SpineNode {
 public:
  using AnimationFinish = std::function<void(const std::string& name)>;

  explicit BaseSpineNode(Context& context);

  /// Sets z to 0, also in the caller's vector.
  void SetLocalPosition(Vec3& pos);
  void SetLocalPosition(const Vec3& pos) { TransNode::SetLocalPosition(pos.x, pos.y, 0.0F); }

  void SetLayer(int layer) { NodeUtils::SetLayer(*render, layer_, layer); }
  /// Within its layer, it stands in front of nodes higher than `pos`. The scale plays no part.
  void SetLayerFix(Vec3 pos, float /*scale*/ = 1) { NodeUtils::SetLayerFix(*render, layer_, pos); }
  void SetBindBox(const Box& box) { render->SetBindBox(box); }
  [[nodiscard]] Box GetBindBox() const { return render->GetBindBox(); }
  void SetShow(bool show) override;
  void SetCull(bool iscull) { render->setRenderProperty(engine::RenderProperty::RP_CULL, iscull); }

  /// Shows the node playing only this animation, from the bind pose. Without a name nothing happens.
  void startAnimation(std::optional<std::string_view> name, bool loop, float delayInterval = 0);
  /// Also empties the queue.
  void hide();
  void setAnimationCallBack(AnimationFinish cb) { animation_finish_ = std::move(cb); }
  /// Only while shown. Calls the callback in every update that finds the animation ended.
  void updateAnimation(double dt);

  // In radians; half a turn without an angle.
  void setXRotation(std::optional<float> angle = {}) {
    SetLocalRotation(NodeUtils::turnAbout({1, 0, 0}, angle));
  }
  void setYRotation(std::optional<float> angle = {}) {
    SetLocalRotation(NodeUtils::turnAbout({0, 1, 0}, angle));
  }
  void setZRotation(std::optional<float> angle = {}) {
    SetLocalRotation(NodeUtils::turnAbout({0, 0, 1}, angle));
  }

  Vec3 spine_size{1.0F};
  std::string nowAnimationName;  ///< Of the last startAnimation.

 private:
  void applyGlobalScale();

  AnimationFinish animation_finish_;
  bool scale_updated_ = false;
  DrawLayer layer_;
};

}  // namespace kelsa
