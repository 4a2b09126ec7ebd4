/*
 * Starts, stops and awaits the sound of the enclosing sound scope; starting does not wait, so a
 * sequence needs awaitSound to hold it until the end.
 */
#include "behavior/nodes/sound_actions.h"

#include "framework/soundplayer.h"

namespace kelsa {

arbor::Status SoundPlay::act(soundplayer& sound, arbor::Tick& /*tick*/) {
  // The argument counts the plays, with 0 for an endless loop.
  sound.PlaySound(properties.isOn("loop") ? 0 : 1);
  return arbor::SUCCESS;
}

arbor::Status stopSound(soundplayer& sound, arbor::Tick& /*tick*/) {
  sound.StopSound();
  return arbor::SUCCESS;
}

arbor::Status awaitSound(soundplayer& sound, arbor::Tick& /*tick*/) {
  return sound.isPlaying() ? arbor::RUNNING : arbor::SUCCESS;
}

}  // namespace kelsa
