/*
 * Gives each sound an id under which its voice lives in the shared mixer, so the sounds themselves
 * hold just a clip. With a device, its thread pulls the mix; without one, lockMixer() first runs
 * the mixer up to the clock's time, so callers see the same state either way. Access to the mixer
 * goes through one mutex, while files are read and decoded outside it.
 */
#include "desktop/sound/sound_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>

namespace kelsa::desktop {

class SoundSystem::Sound final : public host::Sound {
 public:
  Sound(SoundSystem& system, int id) : system_(system), id_(id) {}
  // Without this the voice would play on with no sound left to control it.
  ~Sound() override { StopSound(); }

  bool LoadSound(std::string_view path) override {
    // The old voice ends even if the new file fails to load; clip_ is then null and PlaySound()
    // does nothing.
    StopSound();
    clip_ = system_.loadClip(path);
    return clip_ != nullptr;
  }

  void PlaySound(int loop) override {
    if (!clip_) return;
    const auto lock = system_.lockMixer();
    // A fresh voice replaces the old one, so playing again starts at the first frame, not paused
    // and at full gain.
    system_.mixer_.voices[id_] = {.clip = clip_, .loops = loop};
  }

  /// A paused sound counts as playing.
  bool isPlaying() override {
    const auto lock = system_.lockMixer();
    return system_.mixer_.voices.contains(id_);
  }

  void StopSound() override {
    const auto lock = system_.lockMixer();
    system_.mixer_.voices.erase(id_);
  }

  void PauseSound() override {
    change([](Voice& voice) { voice.paused = true; });
  }

  void ResumeSound() override {
    change([](Voice& voice) { voice.paused = false; });
  }

  void FadingSound(double initialFading, double deltaFading) override {
    // A NaN would survive the clamp and reach the mix.
    if (!std::isfinite(initialFading) || !std::isfinite(deltaFading)) return;
    change([&](Voice& voice) {
      voice.gain = std::clamp(initialFading, 0.0, 1.0);
      voice.gain_per_second = deltaFading;
    });
  }

 private:
  // Without a voice the edit is dropped, so a fade or pause set before PlaySound() has no effect.
  void change(const std::function<void(Voice&)>& edit) {
    const auto lock = system_.lockMixer();
    auto& voices = system_.mixer_.voices;
    if (const auto found = voices.find(id_); found != voices.end()) edit(found->second);
  }

  SoundSystem& system_;
  int id_;
  std::shared_ptr<const Clip> clip_;
};

SoundSystem::SoundSystem(Log& log, const engine::FileSystem& files, const engine::Clock& clock,
                         AudioOutput output)
    : log_(log), files_(files), clock_(clock) {
  if (output == AudioOutput::Silent) return;
  try {
    device_.emplace([this](std::span<AudioFrame> frames) {
      // The device's thread takes the bare mutex: lockMixer() looks at device_, which may still be
      // under construction when the first frames are asked for.
      const std::lock_guard lock(mutex_);
      mixer_.mix(frames);
    });
  } catch (const std::runtime_error& error) {
    log_.WARNING(fmt::format("no audio device, so there is no sound ({})", error.what()));
  }
}

std::unique_ptr<host::Sound> SoundSystem::createSound() {
  return std::make_unique<Sound>(*this, ++sounds_made_);
}

double SoundSystem::GetVolume(int /*channel*/) {
  const auto lock = lockMixer();
  return mixer_.volume();
}

std::shared_ptr<const Clip> SoundSystem::loadClip(std::string_view path) {
  // The weak pointer lets sounds share a clip without keeping it in memory; once the last user is
  // gone, or after a failure, the file is read again.
  std::weak_ptr<const Clip>& shared = clips_[std::string(path)];
  if (auto clip = shared.lock()) return clip;
  try {
    const std::optional<std::string> bytes = files_.ReadFile(path);
    if (!bytes) throw std::runtime_error("the file cannot be read");
    auto clip = std::make_shared<const Clip>(decodeWav(*bytes));
    shared = clip;
    return clip;
  } catch (const std::runtime_error& error) {
    log_.ERROR(fmt::format("sound {}: {}", path, error.what()));
    return nullptr;
  }
}

std::unique_lock<std::mutex> SoundSystem::lockMixer() {
  std::unique_lock lock(mutex_);
  if (!device_) {
    // The total time is rounded, not each step, so errors do not add up. From 1 s to 2 s the mixer
    // skips 88200 - 44100 frames.
    const auto now = static_cast<std::uint64_t>(std::llround(clock_.now() * kSampleRate));
    mixer_.skip(now - silent_frames_);
    silent_frames_ = now;
  }
  return lock;
}

}  // namespace kelsa::desktop
