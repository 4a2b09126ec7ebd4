#pragma once

#include "engine/gfx/texture_stream.h"
#include "engine/video/video_frame.h"

namespace kelsa::engine {

/// Turns a video's frames into one texture stream for each plane.
class FrameConverter {
 public:
  /// False, leaving no streams, for an unknown format. Until the first frame the streams are one black pixel.
  bool Setup(const VideoFrameParam& param);

  /// False, keeping the streams, when the frame lacks a plane or a plane is too short for the frame's size.
  bool PutVideoFrame(const VideoFrame& frame);

  [[nodiscard]] const std::vector<TextureStreamPtr>& streams() const { return streams_; }

 private:
  VideoFormat format_ = VideoFormat::Unknown;
  std::vector<TextureStreamPtr> streams_;
};

}  // namespace kelsa::engine
