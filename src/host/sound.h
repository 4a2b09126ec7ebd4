#pragma once

#include <memory>
#include <string_view>

namespace kelsa::host {

/// One sound of the host application. It falls silent when destroyed.
class Sound {
 public:
  virtual ~Sound() = default;

  virtual bool LoadSound(std::string_view path) = 0;
  /// Plays `loop` times; 0 plays without end.
  virtual void PlaySound(int loop) = 0;
  virtual bool isPlaying() = 0;
  virtual void StopSound() = 0;
  virtual void PauseSound() = 0;
  virtual void ResumeSound() = 0;
  /// Sets the gain (1 is full) and how much it changes each second.
  virtual void FadingSound(double initialFading, double deltaFading) = 0;
};

/// The host's audio. It outlives the bundle, which calls it on the script thread only.
class SoundSystem {
 public:
  virtual ~SoundSystem() = default;

  virtual std::unique_ptr<Sound> createSound() = 0;
  /// How loud playback is right now, 0 to 1. Channel 0 is the whole mix.
  virtual double GetVolume(int channel) = 0;
};

}  // namespace kelsa::host
