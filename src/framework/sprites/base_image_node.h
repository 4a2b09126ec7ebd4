#pragma once

#include "framework/nodes/quad_node.h"
#include "framework/sprites/node_utils.h"

namespace kelsa {

/// A sprite of one image file, placed in pixels from the screen centre with y up.
///
/// It is as large as its image times the global scale. One that was made before the window existed corrects
/// its size at its first show after that, which also multiplies a factor given before by the global scale.
class BaseImageNode : public dorviknode::QuadNode {
 public:
  struct ShowSize {
    double width;
    double height;
  };

  explicit BaseImageNode(Context& context);

  /// May be called again for another image. The material gets the image with premultiplied alpha.
  [[nodiscard]] bool CreateResource(const std::string& path, bool flip = false,
                                    const std::optional<std::string>& material = {});

  /// A factor on the image's size; the caller includes the global scale.
  void SetLocalScale(float s) { SetLocalScale(Vec3(s)); }
  void SetLocalScale(Vec3 s);

  /// Radians about z; half a turn without an angle.
  void SetLocalRotation(std::optional<float> angle = std::nullopt);

  /// Sets z to 0, also in the caller's vector.
  void SetLocalPosition(Vec3& pos);
  void SetLocalPosition(const Vec3& pos);

  void SetLayer(int layer) { NodeUtils::SetLayer(*render, layer_, layer); }
  void SetShow(bool show) override;

  /// (width, height, 1) of the image; absent before CreateResource.
  [[nodiscard]] const std::optional<Vec3>& GetSize() const { return image_size; }
  [[nodiscard]] ShowSize getShowSize() const;

  engine::TexturePtr image;
  std::optional<Vec3> image_size;

 private:
  [[nodiscard]] float globalScale() const { return static_cast<float>(context_.basedefine.globalscale); }

  Vec3 scale_{1.0F};
  bool scale_updated_ = false;
  DrawLayer layer_;
};

}  // namespace kelsa
