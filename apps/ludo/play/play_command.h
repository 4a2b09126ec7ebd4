#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "apps/ludo/game_session.h"
#include "apps/ludo/play/layout.h"
#include "apps/ludo/play/setup.h"

namespace kelsa::ludo::play {

struct PlayOptions {
  SessionSettings session{.size = layout::kScreen};
  Setup setup;
  std::filesystem::path data_dir;
  bool resume = false;
  bool mute = false;
  bool autoplay = false;
  bool headless = false;
  std::filesystem::path screenshot;  ///< Of the last frame; none when empty.
  std::optional<std::int64_t> frames;
};

/// Plays a match, in a window where there is one, and tells `out` how it ended. Throws an exception that says
/// what is wrong with the options, the save or the screenshot.
void runPlay(Log& log, PlayOptions options, std::ostream& out);

}  // namespace kelsa::ludo::play
