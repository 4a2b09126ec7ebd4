#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/sound.h"
#include "ludo/protocol/ludo_app_invoker.h"

namespace kelsa::ludo::play {

/// The ids of the sounds that the host plays of its own accord.
namespace cue {
inline constexpr std::string_view kRoll = "roll";
inline constexpr std::string_view kSix = "six";
inline constexpr std::string_view kYourTurn = "your_turn";
inline constexpr std::string_view kWin = "win";
inline constexpr std::string_view kGameOver = "game_over";
}  // namespace cue

/// Plays the game's sounds by id. The sound system outlives it.
class Jukebox {
 public:
  explicit Jukebox(host::SoundSystem& system) : system_(system) {}

  /// A sound that loops goes on undisturbed when it is asked for again; any other starts over.
  void play(std::string_view id, int loop = kPlayOnce);
  void stop(std::string_view id);
  void setPaused(bool paused);

 private:
  host::SoundSystem& system_;
  std::map<std::string, std::unique_ptr<host::Sound>, std::less<>> sounds_;
};

}  // namespace kelsa::ludo::play
