#pragma once

#include "behavior/nodes/scoped_action.h"

namespace kelsa {

/// Plays once, or without end when "loop" is on. A sound that counts as playing goes on as it is.
class SoundPlay : public ScopedAction<keys::soundscope> {
 public:
  explicit SoundPlay(const arbor::NodeArgs& args) : ScopedAction(args) {
    (void)properties.isOn("loop");  // Read at every tick; this says at the load that it is known.
  }

 private:
  arbor::Status act(soundplayer& sound, arbor::Tick& tick) override;
};

arbor::Status stopSound(soundplayer& sound, arbor::Tick& tick);
/// Runs while the sound plays, and then succeeds.
arbor::Status awaitSound(soundplayer& sound, arbor::Tick& tick);

using SoundStop = PlainAction<keys::soundscope, stopSound>;
using SoundUpdate = PlainAction<keys::soundscope, awaitSound>;

}  // namespace kelsa
