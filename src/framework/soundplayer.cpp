/*
 * Forwards playback to a sound from the host, or to a simulated one on Windows when the host has
 * no sound system; with neither, nothing plays. The flag isplay_ gates the calls: PlaySound raises
 * it, and StopSound or an isPlaying that finds the sound ended lowers it. The volume functions
 * belong to no single sound and keep their state in the context.
 */
#include "framework/soundplayer.h"

namespace kelsa {
namespace {

constexpr int kRampSteps = 1000;

class SimulatedSound : public host::Sound {
 public:
  explicit SimulatedSound(engine::Core& core) : core_(core) {}

  bool LoadSound(std::string_view path) override {
    core_.log.LOG("load sound " + std::string(path));
    return true;
  }
  void PlaySound(int /*loop*/) override { core_.log.LOG("play sound"); }
  // The sound ends by a draw at each poll, so its length depends on how often isPlaying is called,
  // not on time.
  bool isPlaying() override { return core_.random.unit() < 0.99; }
  void StopSound() override { core_.log.LOG("stop sound"); }
  void PauseSound() override {}
  void ResumeSound() override {}
  void FadingSound(double /*initialFading*/, double /*deltaFading*/) override {}

 private:
  engine::Core& core_;
};

bool isSimulated(const Context& context) {
  return context.core.platform == Platform::Windows && !context.host.sound;
}

}  // namespace

soundplayer::soundplayer(Context& context) {
  if (isSimulated(context)) {
    player_ = std::make_unique<SimulatedSound>(context.core);
  } else if (context.host.sound) {
    player_ = context.host.sound->createSound();
  }
}

bool soundplayer::LoadSound(std::string_view path) {
  return player_ && player_->LoadSound(path);
}

void soundplayer::PlaySound(int loop) {
  if (isplay_ || !player_) return;
  isplay_ = true;
  player_->PlaySound(loop);
}

bool soundplayer::isPlaying() {
  // The flag is raised only when there is a player, so the functions that test it alone can use
  // player_ without a null check.
  if (isplay_) isplay_ = player_->isPlaying();
  return isplay_;
}

void soundplayer::StopSound() {
  if (std::exchange(isplay_, false)) player_->StopSound();
}

void soundplayer::PauseSound() {
  if (isplay_) player_->PauseSound();
}

void soundplayer::ResumeSound() {
  if (isplay_) player_->ResumeSound();
}

void soundplayer::FadingSound(double initialFading, double deltaFading) {
  if (isplay_) player_->FadingSound(initialFading, deltaFading);
}

double soundplayer::GetVolume(Context& context) {
  if (!isSimulated(context)) {
    return context.host.sound ? context.host.sound->GetVolume(0) : 0;
  }
  int& step = context.volumes.ramp_step;
  // Runs from 1 to 1000 and wraps: step 999 becomes 1000, a volume of 1.0, and the next call gives
  // 1, a volume of 0.001.
  step = step % kRampSteps + 1;
  return static_cast<double>(step) / kRampSteps;
}

void soundplayer::ResetVolume(Context& context) {
  // In the simulation this also moves the ramp one step, while reading the cached value does not.
  context.volumes.cached = GetVolume(context);
}

double soundplayer::GetCachedVolume(const Context& context) {
  return context.volumes.cached;
}

}  // namespace kelsa
