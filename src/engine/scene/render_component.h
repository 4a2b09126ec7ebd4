#pragma once

#include <functional>

#include "engine/gfx/render_object.h"
#include "engine/scene/node.h"

namespace kelsa::engine {

enum class RenderProperty : unsigned { RP_SHOW = 1, RP_CULL = 2, RP_SHADOW_CASTER = 4 };

/// The mask that cameras and render components start with.
inline constexpr unsigned kDefaultLayerMask = 1;

/// A render object that cameras draw at its node. It starts with all properties set, on camera sequence 0.
class RenderComponent : public Component, public RenderObjectEntity {
 public:
  explicit RenderComponent(Engine& engine);
  ~RenderComponent() override;

  void SetRenderProperty(RenderProperty property) { properties_ |= static_cast<unsigned>(property); }
  void EraseRenderProperty(RenderProperty property) { properties_ &= ~static_cast<unsigned>(property); }
  void setRenderProperty(RenderProperty property, bool on);
  [[nodiscard]] bool isRenderProperty(RenderProperty property) const {
    return (properties_ & static_cast<unsigned>(property)) != 0;
  }

  /// The box by which the object is culled and sorted, in its node's frame; at first that of its mesh.
  ///
  /// A box that has no extent in x and z marks a draw layer instead. Its depth is the sum of its centre's y
  /// and z and of the node's world z, whatever the camera and the node's scale and rotation.
  void SetBindBox(const Box& box) { bind_box_ = box; }
  [[nodiscard]] Box GetBindBox() const { return bind_box_ ? *bind_box_ : GetOriginalBindBox(); }
  [[nodiscard]] Box GetOriginalBindBox() const { return mesh() ? mesh()->bounds() : Box{}; }
  [[nodiscard]] std::optional<float> layerDepth() const;

  /// Only a camera with the same sequence, and a bit of the layer mask in common, draws the object.
  void SetSequence(int sequence) { sequence_ = sequence; }
  [[nodiscard]] int GetSequence() const { return sequence_; }
  unsigned layer_mask = kDefaultLayerMask;

  /// Lets the object share a GL call with look-alike neighbours while the engine's batching is on.
  bool dynamic_batch = false;

  /// Runs when a camera is about to draw the object, for values that only drawing needs.
  std::function<void()> before_draw;

 private:
  Engine& engine_;
  unsigned properties_ = ~0U;
  int sequence_ = 0;
  std::optional<Box> bind_box_;
};

}  // namespace kelsa::engine
