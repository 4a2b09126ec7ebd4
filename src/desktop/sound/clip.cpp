/*
 * Turns the bytes of a WAV file into stereo float frames at kSampleRate. SDL parses the file into
 * a buffer of its own, convert() changes format, channels and rate in one pass, and each sample is
 * then held to full scale. Failures leave as std::runtime_error, and a clip that is returned holds
 * at least one frame, which the mixer relies on when it divides by the clip's length.
 */
#include "desktop/sound/clip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include <SDL.h>

namespace kelsa::desktop {
namespace {

// Below this a small file would swell beyond all memory when it is resampled.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384'000;
constexpr std::size_t kMostBytes = std::numeric_limits<int>::max();  ///< SDL counts them in an int.

void require(bool succeeded) {
  if (!succeeded) throw std::runtime_error(SDL_GetError());
}

// The test for NaN comes first because a NaN would pass through the clamp and spoil every sum it
// enters.
float withinFullScale(float sample) {
  return std::isnan(sample) ? 0 : std::clamp(sample, -1.0F, 1.0F);
}

// In one go: SDL's stream converter loses the end of a clip.
Clip convert(const SDL_AudioSpec& from, const Uint8* data, Uint32 size) {
  SDL_AudioCVT converter;
  require(SDL_BuildAudioCVT(&converter, from.format, from.channels, from.freq, AUDIO_F32SYS, 2,
                            kSampleRate) >= 0);
  const std::size_t room = std::size_t{size} * static_cast<std::size_t>(converter.len_mult);
  if (room > kMostBytes) throw std::runtime_error("the sound is too long");
  // SDL converts in place, so the buffer needs the room of the largest intermediate step. The
  // extra frame makes up for the division: 20 bytes would give 2 frames of 8 bytes, too few, and 3
  // are taken.
  Clip clip(room / sizeof(AudioFrame) + 1);
  converter.buf = reinterpret_cast<Uint8*>(clip.data());
  converter.len = static_cast<int>(size);
  std::copy_n(data, size, converter.buf);
  require(SDL_ConvertAudio(&converter) == 0);
  clip.resize(static_cast<std::size_t>(converter.len_cvt) / sizeof(AudioFrame));
  clip.shrink_to_fit();
  for (AudioFrame& frame : clip) frame = {withinFullScale(frame.left), withinFullScale(frame.right)};
  return clip;
}

}  // namespace

Clip decodeWav(std::string_view bytes) {
  if (bytes.empty()) throw std::runtime_error("the file is empty");
  if (bytes.size() > kMostBytes) throw std::runtime_error("the sound is too long");
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 size = 0;
  require(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &data,
                         &size));
  // SDL allocated the samples, so its own function frees them, also when a check below throws.
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owner(data, SDL_FreeWAV);
  if (spec.freq < kLowestRate || spec.freq > kHighestRate) throw std::runtime_error("unusable sample rate");
  Clip clip = size > 0 ? convert(spec, data, size) : Clip();
  if (clip.empty()) throw std::runtime_error("the file holds no samples");
  return clip;
}

}  // namespace kelsa::desktop
