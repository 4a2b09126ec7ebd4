/*
 * Takes a match from its options to the printed result. runPlay() checks the options, reads a
 * saved match if asked, and drives the host either in a window or in a bare loop of steps. Without
 * a usable window it falls back to a match that plays itself and is not saved. The report comes
 * after the loop, and the screenshot last.
 */
#include "apps/ludo/play/play_command.h"

#include <ostream>
#include <stdexcept>

#include <fmt/core.h>

#include "apps/ludo/play/desktop_host.h"
#include "apps/ludo/play/window_loop.h"
#include "apps/ludo/play/wording.h"

namespace kelsa::ludo::play {
namespace {

/// No phase that plays itself lasts a tenth of this.
constexpr double kStallSeconds = 120;

void checkOptions(const PlayOptions& options) {
  const auto& [mode, game, players, color, names] = options.setup;
  const IVec2 size = options.session.size;
  // Compares the aspect ratios without dividing. For a 3x4 layout, 300x400 gives 1200 < 1200 and
  // passes, while 400x400 gives 1200 < 1600 and is refused.
  if (size.y * layout::kScreen.x < size.x * layout::kScreen.y) {
    throw std::invalid_argument(
        fmt::format("--size {}x{} leaves no room for the die; it must be as tall as {}x{}", size.x, size.y,
                    layout::kScreen.x, layout::kScreen.y));
  }
  if (std::ssize(names) > players) {
    throw std::invalid_argument(
        fmt::format("--name is given {} times for {} players", names.size(), players));
  }
  // Any frame limit counts here, even 0, because only its presence is tested.
  if (options.headless && !options.autoplay && !options.frames && mode != GAME_VS_AUDIENCE) {
    throw std::invalid_argument(
        "--headless needs --autoplay, --frames or --script: nobody could roll the die");
  }
}

/// Null, after saying why, when the machine has no window to give.
std::shared_ptr<engine::Window> openWindow(IVec2 size, std::ostream& out) {
  try {
    return std::make_shared<engine::Window>("Ludo", size);
  } catch (const std::runtime_error& error) {
    // Flushed at once, as nothing more is printed here until the match ends.
    out << fmt::format("There is no window to play in ({}), so the match plays itself.", error.what())
        << std::endl;
    return nullptr;
  }
}

void runHeadless(DesktopHost& host, const PlayOptions& options) {
  // An empty optional differs from every number, so without a limit only the ranking ends the
  // loop.
  while (!host.hasShownRanking() && host.frames() != options.frames) {
    host.step();
    const Table& table = host.table();
    // A phase that awaits a person may last as long as it likes unless the autopilot is on to
    // answer it.
    if (table.secondsInPhase() > kStallSeconds && (options.autoplay || !table.awaitsPerson())) {
      throw std::runtime_error(fmt::format("the match has stalled at \"{}\"", hint(table)));
    }
  }
}

void report(const DesktopHost& host, const SaveStore& store, std::uint32_t seed, std::ostream& out) {
  // The phase decides, not whether the ranking was shown, so a match stopped just after its end
  // still prints its ranking.
  if (host.table().phase == Phase::Over) {
    out << fmt::format("Ranking (seed {}):\n", seed) << rankingText(host.table());
    return;
  }
  out << fmt::format("Stopped after {} frames (seed {}).\n", host.frames(), seed);
  if (store.holdsMatch()) out << "The match is saved: --resume continues it.\n";
}

}  // namespace

void runPlay(Log& log, PlayOptions options, std::ostream& out) {
  checkOptions(options);
  // Declared before the host, which gets its address, and so destroyed after it.
  SaveStore store(options.data_dir, log);
  HostSettings settings{.session = options.session, .setup = options.setup, .store = &store};
  // A missing or damaged save throws here, before a window opens.
  if (options.resume) settings.resumed = store.read();

  const auto window = options.headless ? nullptr : openWindow(options.session.size, out);
  if (!window && !options.headless) {
    options.autoplay = true;
    settings.store = nullptr;  // Nobody asked for this match, so it leaves a saved one alone.
    if (options.screenshot.empty()) {
      std::filesystem::create_directories(options.data_dir);
      options.screenshot = options.data_dir / "last_match.png";
    }
  }
  // Set only now because the fallback above may have turned the autopilot on.
  settings.autoplay = options.autoplay;
  if (window && !options.mute) settings.audio = desktop::AudioOutput::Loudspeaker;

  DesktopHost host(log, settings, window);
  window ? runInWindow(host, *window, options.frames) : runHeadless(host, options);
  report(host, store, options.session.seed, out);
  if (options.screenshot.empty()) return;
  // The result is already printed, so a failure to write the picture does not lose it.
  engine::writePng(host.draw().read(), options.screenshot);
  out << fmt::format("The last frame is in {}\n", options.screenshot.string());
}

}  // namespace kelsa::ludo::play
