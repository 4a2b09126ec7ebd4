#pragma once

#include <cstdint>
#include <optional>

#include "apps/ludo/play/desktop_host.h"
#include "engine/gfx/window.h"

namespace kelsa::ludo::play {

/// Runs the host by the real clock until the window is closed, Escape is pressed after the match or the host
/// has run `frames`. While the window is minimised the match is paused and the program sleeps.
void runInWindow(DesktopHost& host, engine::Window& window, std::optional<std::int64_t> frames);

}  // namespace kelsa::ludo::play
