/*
 * Copies the planes of a decoder's frame into texture streams, one for each plane. `Setup` picks
 * the format that later frames are read in, so it has to come before `PutVideoFrame`, which
 * otherwise refuses every frame. Each accepted frame gets new streams, and those handed out
 * earlier are not written again.
 */
#include "engine/video/frame_converter.h"

#include <algorithm>

namespace kelsa::engine {
namespace {

struct PlaneLayout {
  PixelFormat pixels;
  int shrink = 1;
};

std::vector<PlaneLayout> planesOf(VideoFormat format) {
  using enum PixelFormat;
  switch (format) {
    case VideoFormat::I420:
      return {{L8}, {L8, 2}, {L8, 2}};
    case VideoFormat::I420SemiPlanar:
      return {{L8}, {L8A8, 2}};
    case VideoFormat::I444:
      return {{L8}, {L8}, {L8}};
    case VideoFormat::RGB:
      return {{R8G8B8}};
    case VideoFormat::RGBA:
      return {{R8G8B8A8}};
    case VideoFormat::Gray:
      return {{L8}};
    default:
      return {};
  }
}

// Null when the plane is too short.
TextureStreamPtr copyPlane(const VideoFrame::Plane& plane, PlaneLayout layout, IVec2 frame_size) {
  // Rounds up, so that an odd width keeps its last chroma column: 5 at half size gives (5 + 2 - 1)
  // / 2 = 3.
  const IVec2 size = (frame_size + layout.shrink - 1) / layout.shrink;
  const std::size_t row = static_cast<std::size_t>(size.x) * static_cast<int>(layout.pixels);
  const std::size_t stride = plane.stride == 0 ? row : plane.stride;
  // The second test keeps the unsigned subtraction below from wrapping.
  if (stride < row || plane.bytes.size() < row) return nullptr;
  // The last row may lack its padding: 3 rows of 4 bytes at a stride of 8 need 20 bytes, as (20 -
  // 4) / 8 + 1 = 3.
  if ((plane.bytes.size() - row) / stride + 1 < static_cast<std::size_t>(size.y)) return nullptr;

  auto stream = std::make_shared<TextureStream>(size, layout.pixels);
  for (int y = 0; y < size.y; ++y) std::ranges::copy(plane.bytes.subspan(y * stride, row), stream->at(0, y));
  return stream;
}

}  // namespace

bool FrameConverter::Setup(const VideoFrameParam& param) {
  constexpr std::uint8_t kNoChroma = 128;
  format_ = param.format;
  streams_.clear();
  for (const PlaneLayout plane : planesOf(format_)) {
    streams_.push_back(
        std::make_shared<TextureStream>(IVec2(1), plane.pixels, streams_.empty() ? 0 : kNoChroma));
  }
  return !streams_.empty();
}

bool FrameConverter::PutVideoFrame(const VideoFrame& frame) {
  const std::vector<PlaneLayout> layouts = planesOf(format_);
  // True only if both sides lie within 1 to kMaxTextureSide.
  const bool size_fits = frame.size == glm::clamp(frame.size, 1, kMaxTextureSide);
  if (layouts.empty() || frame.planes.size() != layouts.size() || !size_fits) return false;

  // Collected aside, so a short second plane does not leave a mix of old and new planes.
  std::vector<TextureStreamPtr> streams;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (!streams.emplace_back(copyPlane(frame.planes[i], layouts[i], frame.size))) return false;
  }
  streams_ = std::move(streams);
  return true;
}

}  // namespace kelsa::engine
