#pragma once

#include <string_view>
#include <vector>

namespace kelsa::desktop {

inline constexpr int kSampleRate = 44100;

/// One instant of sound; full scale is -1 to 1.
struct AudioFrame {
  float left = 0;
  float right = 0;
};

using Clip = std::vector<AudioFrame>;

/// Decodes a WAV file of any rate and layout. Throws std::runtime_error with the reason for a bad or empty
/// one.
[[nodiscard]] Clip decodeWav(std::string_view bytes);

}  // namespace kelsa::desktop
