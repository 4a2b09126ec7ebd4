#pragma once

#include "engine/video/frame_converter.h"
#include "framework/nodes/render_node.h"

namespace kelsa::dorviknode {

/// Shows decoded video frames, turning their planes into RGB as it draws. Its own matrices place it, not its
/// transform or the camera; as they start, it covers the view.
class VideoFrameNode : public RenderNode {
 public:
  /// A YUV video may have a second one for alpha, of which the first plane counts.
  VideoFrameNode(Context& context, const engine::VideoFrameParam& videoParam,
                 const std::optional<engine::VideoFrameParam>& alphaParam = std::nullopt);

  void SetModelMatrix(const Mat4& m) { SetParameter(uniformSlot("VF_MODEL_MATRIX"), m); }
  void SetViewProjectMatrix(const Mat4& m) { SetParameter(uniformSlot("VF_VIEW_PROJECT_MATRIX"), m); }

  /// Copies the pixels. A frame that does not fit its description is logged, and the last one stays.
  void PutVideoFrame(const engine::VideoFrame& videoFrame, const engine::VideoFrame& alphaFrame = {});

  /// The video's planes, then the alpha video's; four at most.
  std::vector<engine::TexturePtr> textures;

 private:
  void setColorConversion(const engine::VideoFrameParam& param);
  void setupTextures(const engine::VideoFrameParam& video,
                     const std::optional<engine::VideoFrameParam>& alpha);
  [[nodiscard]] std::vector<engine::TextureStreamPtr> planes() const;

  engine::FrameConverter video2Tex_;
  std::optional<engine::FrameConverter> alpha2Tex_;
};

}  // namespace kelsa::dorviknode
