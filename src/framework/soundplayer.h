#pragma once

#include <memory>
#include <string_view>

#include "framework/context.h"
#include "host/sound.h"

namespace kelsa {

/// One playable sound. On a Windows desktop whose host brings no sound system, it logs what it would do,
/// ends at random and reports a volume that ramps up.
class soundplayer {
 public:
  explicit soundplayer(Context& context);

  bool LoadSound(std::string_view path);

  /// Plays `loop` times, or without end for 0. Does nothing while the sound counts as playing.
  void PlaySound(int loop);

  /// A sound that has ended counts as playing until this has noticed.
  bool isPlaying();

  // These do nothing unless the sound counts as playing.
  void StopSound();
  void PauseSound();
  void ResumeSound();
  void FadingSound(double initialFading, double deltaFading);

  /// How loud the host's playback is right now.
  static double GetVolume(Context& context);
  /// Stores the current volume for GetCachedVolume.
  static void ResetVolume(Context& context);
  [[nodiscard]] static double GetCachedVolume(const Context& context);

 private:
  std::unique_ptr<host::Sound> player_;  ///< Null when the host has no audio.
  bool isplay_ = false;
};

}  // namespace kelsa
