/*
 * Plays the camera effect, either live in a window or for a set number of frames into a PNG when
 * an output path is given. Both ways size the screen through cameraSettings and then drive a
 * CameraHost, with step for the logic and draw for the picture. The window's loop reads its events
 * after each picture, so a press counts from the next step on.
 */
#include "apps/effects/camera_command.h"

#include <utility>

#include "apps/effects/camera_host.h"
#include "effects/face/effect_entry.h"
#include "engine/gfx/window.h"

namespace kelsa::desktop {
namespace {

constexpr int kEscape = 27;
// After a stall, such as the first face detection, the effect goes on where it was.
constexpr double kLongestFrameSeconds = 0.1;

void handle(const engine::WindowEvent& event, CameraHost& host) {
  using enum engine::WindowEvent::Kind;
  if (event.kind == Press) host.press(event.point);
  if (event.kind == Quit || (event.kind == Key && event.key == kEscape)) host.entry().Abort();
}

void runInWindow(CommandLog& log, OffscreenSettings settings, const std::string& effect) {
  const auto window = std::make_shared<engine::Window>("Kelsa effects", settings.size);
  settings.surface = window;
  settings.audio = AudioOutput::Loudspeaker;
  CameraHost host(log, settings, effect);
  for (double last = engine::systemClock().now(); !host.host().engine.aborted();) {
    const double now = engine::systemClock().now();
    // The exchange hands back the previous time and stores the new one. From 2.00 to 2.03 the step
    // is 0.03, while a stall until 7.00 gives 0.1 and not 4.97.
    host.step(std::min(now - std::exchange(last, now), kLongestFrameSeconds));
    window->present(host.draw());
    while (const auto event = window->poll()) handle(*event, host);
  }
}

}  // namespace

void runCamera(CommandLog& log, const CameraOptions& options) {
  const OffscreenSettings settings = cameraSettings(log, options);
  if (options.output.empty()) return runInWindow(log, settings, options.effect);
  CameraHost host(log, settings, options.effect);
  // The steps draw nothing through the host, so 3 frames mean three steps and then one draw of the
  // last state.
  for (int frame = 0; frame < options.frames; ++frame) host.step();
  host.host().savePng(host.draw().read(), options.output);
}

}  // namespace kelsa::desktop
