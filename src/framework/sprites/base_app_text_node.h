#pragma once

#include "framework/sprites/base_image_node.h"
#include "framework/sprites/host_picture.h"

namespace kelsa {

/// A label that the host renders in its own fonts, shown as a sprite. A label that was made once, in this run
/// or an earlier one, is found again without asking the host.
class BaseAppTextNode : public dorviknode::VirtualNode {
 public:
  static constexpr int ALIGNMENT_LEFT = 1;
  static constexpr int ALIGNMENT_CENTER = 2;
  static constexpr int ALIGNMENT_RIGHT = 3;

  explicit BaseAppTextNode(Context& context);

  /// `size` and `width` are pixels and the colour runs from 0 to 255; an empty `font` is the host's default.
  /// Once the picture is there it shows, whatever SetShow asked for meanwhile, and `sourceready_cb` runs.
  /// A later call ends the wait for this one.
  void CreateResource(const std::string& str, double size, Vec4 color, const std::string& font, double width,
                      int alignment, bool single_line, std::function<void()> sourceready_cb = {});

  void SetShow(bool show) { image.SetShow(show); }
  void SetLayer(int layer) { image.SetLayer(layer); }
  /// Factors accumulate.
  void SetLocalScale(float s) { image.SetLocalScale(scale_ *= s); }
  void SetLocalPosition(Vec3& pos) { image.SetLocalPosition(pos); }
  void SetLocalPosition(const Vec3& pos) { image.SetLocalPosition(pos); }
  void SetLocalRotation(std::optional<float> angle = std::nullopt) { image.SetLocalRotation(angle); }
  void Clear() { SetShow(false); }

  BaseImageNode image;  ///< Its engine node is this wrapper's.

 private:
  float scale_ = 1.0F;
  std::optional<HostPicture> picture_;
};

}  // namespace kelsa
