#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "desktop/sound/clip.h"

namespace kelsa::desktop {

/// The machine's loudspeaker. For as long as it lives, a thread of its own asks for frames.
class AudioDevice {
 public:
  using Source = std::function<void(std::span<AudioFrame>)>;

  /// Throws std::runtime_error when there is no device.
  explicit AudioDevice(Source source);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  Source source_;
  std::uint32_t id_ = 0;
};

}  // namespace kelsa::desktop
