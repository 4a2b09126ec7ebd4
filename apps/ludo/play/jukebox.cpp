/*
 * Creates a sound when its id is first asked for and keeps it for later plays, stops and pauses.
 */
#include "apps/ludo/play/jukebox.h"

#include <fmt/core.h>

namespace kelsa::ludo::play {

void Jukebox::play(std::string_view id, int loop) {
  std::unique_ptr<host::Sound>& sound = sounds_[std::string(id)];
  if (!sound) {
    sound = system_.createSound();
    sound->LoadSound(fmt::format("docs:sound/{}.wav", id));
  }
  // The loop counts repeats after the first play, while PlaySound takes the number of plays: 0
  // becomes 1.
  if (loop != kPlayUntilStopped) return sound->PlaySound(loop + 1);
  if (!sound->isPlaying()) sound->PlaySound(0);
}

void Jukebox::stop(std::string_view id) {
  // An id that was never played is ignored.
  if (const auto found = sounds_.find(id); found != sounds_.end()) found->second->StopSound();
}

void Jukebox::setPaused(bool paused) {
  for (const auto& [id, sound] : sounds_) paused ? sound->PauseSound() : sound->ResumeSound();
}

}  // namespace kelsa::ludo::play
