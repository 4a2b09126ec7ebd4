#pragma once

#include "effects/face/effect_libraries.h"

namespace kelsa::desktop::palmweave {

/// The desktop recognises no hands, so it has no gesture animations.
class gestureanimation final : public GestureLibrary {};

}  // namespace kelsa::desktop::palmweave
