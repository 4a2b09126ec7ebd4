#pragma once

#include "engine/core/math.h"

namespace kelsa::test {

/// Sample files of the Debian package python3-imageio.
inline constexpr char kPortrait[] = "/usr/lib/python3/dist-packages/imageio/resources/images/astronaut.png";
inline constexpr char kShortVideo[] = "/usr/lib/python3/dist-packages/imageio/resources/images/realshort.mp4";

/// Places in the portrait, read off by eye.
inline constexpr IVec2 kPortraitSize{512, 512};
inline constexpr Vec2 kPortraitLeftEye{203, 101}, kPortraitRightEye{247, 104}, kPortraitNoseTip{225, 127},
    kPortraitTeeth{223, 146}, kPortraitChin{222, 178}, kPortraitHair{230, 45}, kPortraitChest{200, 330},
    kPortraitWall{340, 60};

}  // namespace kelsa::test
