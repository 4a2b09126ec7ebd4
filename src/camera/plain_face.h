#pragma once

#include "engine/core/math.h"

namespace kelsa {

struct PlainPoint {
  int id;  ///< Of the key point.
  Vec3 position;
};

/// The key points that an expression hardly moves, on an average head. In centimetres from between the eyes:
/// x to the picture's right, y up, z towards the camera.
inline constexpr PlainPoint kPlainFace[] = {
    {52, {-4.5F, 0.0F, -1.0F}}, {61, {4.5F, 0.0F, -1.0F}},   // outer eye corners
    {55, {-1.7F, 0.0F, -0.4F}}, {58, {1.7F, 0.0F, -0.4F}},   // inner eye corners
    {43, {0.0F, 0.2F, 0.8F}},   {46, {0.0F, -3.2F, 2.6F}},   // the top and the tip of the nose
    {49, {0.0F, -4.5F, 1.5F}},                               // under the nose
    {84, {-2.6F, -6.5F, 0.0F}}, {90, {2.6F, -6.5F, 0.0F}},   // mouth corners
    {2, {-7.2F, -2.2F, -6.5F}}, {30, {7.2F, -2.2F, -6.5F}},  // in front of the ears
};

}  // namespace kelsa
