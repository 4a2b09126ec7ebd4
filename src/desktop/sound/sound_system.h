#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "desktop/sound/audio_device.h"
#include "desktop/sound/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/file_system.h"
#include "host/sound.h"

namespace kelsa::desktop {

enum class AudioOutput { Loudspeaker, Silent };

/// Plays WAV files, named by resource paths. When it is silent, by choice or for want of a device, sounds
/// still run their course and have a volume, by the clock; so with a ManualClock every run is the same.
/// The log, the files and the clock outlive it, and it outlives its sounds.
class SoundSystem final : public host::SoundSystem {
 public:
  SoundSystem(Log& log, const engine::FileSystem& files, const engine::Clock& clock, AudioOutput output);

  std::unique_ptr<host::Sound> createSound() override;
  /// There is only the whole mix, whatever the channel.
  double GetVolume(int channel) override;

  [[nodiscard]] bool audible() const { return device_.has_value(); }

 private:
  class Sound;

  /// Null, with an error in the log, for a file that cannot be played.
  std::shared_ptr<const Clip> loadClip(std::string_view path);

  /// Brings the mixer up to the present and keeps the device away from it for as long as the lock is held.
  [[nodiscard]] std::unique_lock<std::mutex> lockMixer();

  Log& log_;
  const engine::FileSystem& files_;
  const engine::Clock& clock_;
  std::map<std::string, std::weak_ptr<const Clip>, std::less<>> clips_;
  int sounds_made_ = 0;
  std::uint64_t silent_frames_ = 0;  ///< The clock's time, in frames, up to which the mixer has run.
  std::mutex mutex_;
  Mixer mixer_;
  std::optional<AudioDevice> device_;  ///< Last, so that its thread ends first.
};

}  // namespace kelsa::desktop
