#pragma once

#include "desktop/vision/face_shape.h"
#include "engine/gfx/texture_stream.h"

// The work on pixels, which OpenCV does. Every function takes a frame of any format that is not empty.
namespace kelsa::desktop {

[[nodiscard]] engine::TextureStream toGray(const engine::TextureStream& frame);

/// BT.601 in video range.
[[nodiscard]] engine::TextureStream toI420(const engine::TextureStream& frame);

enum class BodyPart { UpperBody, Hair };

/// An L8 mask of that part of the persons with these faces; all zero without faces. It is an estimate:
/// GrabCut learns the colours where the face says the part must and cannot be, and decides the rest.
[[nodiscard]] engine::TextureStream estimateMask(BodyPart part, const engine::TextureStream& frame,
                                                 std::span<const KeyPoints> faces, IVec2 mask_size);

/// Around each connected region of an L8 mask, in its pixels.
[[nodiscard]] std::vector<Rect> regionBoxes(const engine::TextureStream& mask);

}  // namespace kelsa::desktop
