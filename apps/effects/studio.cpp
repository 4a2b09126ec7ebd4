/*
 * Prepares a host for a camera source in a fixed order: probe the source for its frame size, give
 * the screen that size, start the services, then open the detector on them.
 */
#include "apps/effects/studio.h"

#include "desktop/vision/capture.h"

namespace kelsa::desktop {

Studio::Studio(CommandLog& log, const std::string& source)
    : host(log, {.platform = Platform::Windows, .camera = source}),
      maincamera(host.context),
      services(host.context),
      source_(source) {}

void Studio::start(IVec2 size) {
  host.engine.SetResolution(size);
  services.loader.Initialize();
  services.queue.Initialize(maincamera);
}

basedetect& Studio::startCamera() {
  const std::optional<IVec2> size = sourceSize(host.engine, source_);
  host.log.require(size.has_value(), "cannot open the camera " + source_);
  start(*size);
  host.log.require(detector_.emplace(services).TryOpenCamera(), "cannot open " + source_);
  detector_->Initialize();
  return *detector_;
}

std::optional<IVec2> sourceSize(const engine::Core& core, const std::string& source) {
  const auto capture = makeCapture(core, source);
  // The default 720 by 1280 is what Open is passed; the result is the size of the frame the
  // capture then holds.
  return capture->Open(OffscreenSettings().size, 0) ? std::optional(capture->frame()->size) : std::nullopt;
}

}  // namespace kelsa::desktop
