#pragma once

#include "framework/sprites/base_image_node.h"
#include "framework/sprites/host_picture.h"

namespace kelsa {

/// A square picture that the host downloads, with a local image in its place meanwhile. It starts hidden.
class BaseNetImageNode : public dorviknode::TransNode {
 public:
  explicit BaseNetImageNode(Context& context);

  /// `size` and the corners' `radius` are pixels. The download arrives on a new engine node, which is hung
  /// on `rootnode`. A later call ends the wait for this one.
  void CreateResource(const std::string& defaultimg, const std::string& url, double size = 0,
                      double radius = 0, VirtualNode* rootnode = nullptr);

  void SetShow(bool show) { image->SetShow(cur_show_ = show); }
  void SetLayer(int layer) { image->SetLayer(layer_.emplace(layer)); }
  /// Factors accumulate.
  void SetLocalScale(float s) { image->SetLocalScale(scale_ *= s); }
  void SetLocalPosition(Vec3& pos);
  void SetLocalPosition(const Vec3& pos);

  std::unique_ptr<BaseImageNode> image;  ///< Its engine node is this wrapper's.

 private:
  void adopt(std::unique_ptr<BaseImageNode> fresh);
  void showDownload(const std::string& path, engine::Node* parent);

  bool cur_show_ = false;
  float scale_ = 1.0F;
  std::optional<int> layer_;
  std::optional<HostPicture> picture_;
};

}  // namespace kelsa
