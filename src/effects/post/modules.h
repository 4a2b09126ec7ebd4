#pragma once

#include <memory>

// The post effects that are reached through their parameters alone. docs/effects.md lists those.

namespace kelsa {

namespace engine {
class PostEffectScript;
}

using ModulePtr = std::unique_ptr<engine::PostEffectScript>;

[[nodiscard]] ModulePtr makeAlphaChange();
[[nodiscard]] ModulePtr makeBloom();
[[nodiscard]] ModulePtr makeClipArt();
[[nodiscard]] ModulePtr makeFastBlur();
[[nodiscard]] ModulePtr makeGlyph();
[[nodiscard]] ModulePtr makeHslAdj();
[[nodiscard]] ModulePtr makeInvert();
[[nodiscard]] ModulePtr makeLaplaceSharp();
[[nodiscard]] ModulePtr makeLut();
[[nodiscard]] ModulePtr makeMlaa();
[[nodiscard]] ModulePtr makePDenoise();
[[nodiscard]] ModulePtr makeTunes();

}  // namespace kelsa
