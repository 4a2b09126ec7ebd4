/*
 * Reshapes the faces of one picture, by named levels or by the older quad, and saves the result.
 * The levels are parsed before a studio is started, so a malformed word fails early. The chosen
 * effect hangs its callback on the detector, and the single frame run afterwards sets it to work.
 */
#include "apps/effects/face_command.h"

#include <cmath>
#include <stdexcept>

#include "apps/effects/studio.h"
#include "desktop/mienlift/effect_config.h"
#include "effects/face/facelift.h"
#include "effects/face/facelifting.h"
#include "framework/utility.h"

namespace kelsa::desktop {
namespace {

EffectConfig parseLevels(const std::vector<std::string>& levels) {
  EffectConfig config;
  for (const std::string& text : levels) {
    const std::size_t equals = text.find('=');
    // "TF_EYE=60" splits into the name TF_EYE and the number 60. The parser can also yield
    // vectors, and these are refused because a level is one float.
    const auto level = string::tovector(equals == text.npos ? "" : text.substr(equals + 1));
    if (!level || !std::holds_alternative<float>(*level))
      throw std::runtime_error(text + " is not NAME=LEVEL, such as TF_EYE=60");
    setReshapeLevel(config, text.substr(0, equals), std::get<float>(*level));
  }
  return config;
}

}  // namespace

void runFace(CommandLog& log, const FaceOptions& options) {
  const EffectConfig config = parseLevels(options.levels);
  // NaN compares false with everything, so a test for too small or too large does not catch it. An
  // absent level is read as 0 and passes.
  log.require(!std::isnan(options.quad.value_or(0)), "--quad is not a number");
  Studio studio(log, options.input);
  basedetect& detector = studio.startCamera();
  detector.SetDebugPointShow(false);

  // Both objects are made, but only the chosen one is initialized and given to the detector.
  facelift lift(studio.host.context, detector);
  facelifting quad(studio.host.context, studio.services.queue, detector);
  if (options.quad) {
    quad.Initialize();
    quad.setWarpLevel(*options.quad);
    // Registered before the frame runs, as there is only one update for the callback to hear of.
    detector.AddNewframeCallback(quad.NewframeCallback());
  } else {
    lift.Initialize(studio.maincamera);
    for (const auto& [kind, level] : config.reshape) lift.setWarpLevel(kind, level);
    detector.AddNewframeCallback(lift.NewframeCallback());
  }

  studio.host.runFrames(1, [&](double step) { detector.Update(step); });
  // A picture without a face is only worth a warning, and the PNG is still written.
  if (detector.GetFaces()->empty()) log.WARNING("no face found in " + options.input);
  studio.host.savePng(studio.host.drawScreen(), options.output);
}

}  // namespace kelsa::desktop
