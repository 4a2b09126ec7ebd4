#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace kelsa::engine {

enum class VideoFormat {
  Unknown,
  I420,            ///< Y, then two chroma planes of half the size, rounded up.
  I420SemiPlanar,  ///< Y, then one half-size plane of chroma pairs.
  I444,            ///< Three planes of the full size.
  RGB,
  RGBA,
  Gray,
};

enum class ChromaOrder { UV, VU };
enum class RedBlueOrder { RGB, BGR };
enum class ColorMatrix { Unknown, BT601, BT709 };
enum class ColorRange { Unknown, Full, Video };

/// A frame is flipped first, and then turned counter-clockwise.
enum class VideoFlip { None, Horizontal, Vertical };
enum class VideoRotation { Deg0 = 0, Deg90 = 90, Deg180 = 180, Deg270 = 270 };

/// What all frames of a video have in common.
struct VideoFrameParam {
  VideoFormat format = VideoFormat::I420;
  ChromaOrder chroma_order = ChromaOrder::UV;
  RedBlueOrder red_blue_order = RedBlueOrder::RGB;
  ColorMatrix color_matrix = ColorMatrix::BT601;
  ColorRange color_range = ColorRange::Full;
  VideoRotation rotation = VideoRotation::Deg0;
  VideoFlip flip = VideoFlip::None;
};

/// A view of a decoder's memory, with the top row first.
struct VideoFrame {
  struct Plane {
    std::span<const std::uint8_t> bytes;
    std::size_t stride = 0;  ///< From one row to the next; 0 for rows without padding.
  };

  IVec2 size{};
  std::vector<Plane> planes;
};

}  // namespace kelsa::engine
