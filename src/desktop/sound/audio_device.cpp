/*
 * Opens the default audio output through SDL and plays what a source callback writes. Playback
 * starts in the constructor and ends in the destructor.
 */
#include "desktop/sound/audio_device.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

#include "engine/core/muted_stderr.h"

namespace kelsa::desktop {
namespace {

constexpr Uint16 kBufferFrames = 1024;

// SDL calls this from its audio thread. The size comes in bytes and the source gets it in frames.
void fillBuffer(void* source, Uint8* buffer, int bytes) {
  (*static_cast<AudioDevice::Source*>(source))(
      {reinterpret_cast<AudioFrame*>(buffer), static_cast<std::size_t>(bytes) / sizeof(AudioFrame)});
}

}  // namespace

AudioDevice::AudioDevice(Source source) : source_(std::move(source)) {
  const engine::MutedStderr muted;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(SDL_GetError());
  // No changes are allowed when opening, so SDL converts where the hardware differs.
  const SDL_AudioSpec wanted{.freq = kSampleRate,
                             .format = AUDIO_F32SYS,
                             .channels = 2,
                             .samples = kBufferFrames,
                             .callback = fillBuffer,
                             .userdata = &source_};
  id_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (id_ == 0) {
    // Copied before SDL shuts down. The destructor does not run after a throw here.
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw std::runtime_error(reason);
  }
  SDL_PauseAudioDevice(id_, 0);
}

AudioDevice::~AudioDevice() {
  // Closing ends the callbacks, which use source_, before that member is destroyed.
  SDL_CloseAudioDevice(id_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace kelsa::desktop
