#pragma once

#include "framework/nodes/camera_node.h"
#include "framework/nodes/post_effect.h"
#include "framework/nodes/quad_node.h"

namespace kelsa {

/// Runs chains of post effects, each in the order of its list: offscreen over one source texture, or on the
/// main camera. It shares the ownership of the effects that it runs.
class filterqueue {
 public:
  /// Holds no null.
  using Chain = std::vector<std::shared_ptr<dorviknode::PostEffect>>;

  struct FilterCamera {
    std::unique_ptr<dorviknode::CameraNode> camera;
    engine::RenderTargetPtr rendertarget;  ///< Its attachment is the chain's result.
    // These two are there once a chain has taken the camera.
    std::unique_ptr<dorviknode::QuadNode> quadnode;
    Chain filter;
  };

  explicit filterqueue(Context& context) : context_(context) {}

  /// Makes room for `num` offscreen chains. The camera must live until Clear or the next Initialize.
  void Initialize(dorviknode::CameraNode& maincamera, int num, IVec2 resolution);

  /// Drops the offscreen chains and the source texture, and makes the cameras anew.
  void ResetCustomFilter(IVec2 resolution);

  /// The texture that shows the chain's result from the next frame on. Null, with an error line, when every
  /// camera is taken.
  engine::TexturePtr Createfilter(const Chain& rectfilter);

  /// The source of all offscreen chains. Its top is at v = 1, as a render target's is.
  void SetCustomTexture(engine::TexturePtr customtex);

  void AttachMaincamera(const Chain& rectfilter);
  /// Disables and forgets the main camera's effects; they stay attached.
  void ClearMaincameraAttach();

  /// Back to the state before Initialize.
  void Clear();

  [[nodiscard]] const std::vector<FilterCamera>& cameras() const { return cameras_; }

 private:
  [[nodiscard]] bool hasMainCamera() const;
  [[nodiscard]] FilterCamera CreateCamera(int sequence, IVec2 resolution) const;
  void dropCameras();

  Context& context_;
  dorviknode::CameraNode* maincamera_ = nullptr;
  int rectnum_ = 0;
  std::vector<FilterCamera> cameras_;
  std::size_t taken_ = 0;
  engine::TexturePtr tex_;
  Chain mainposteffect_;
};

}  // namespace kelsa
