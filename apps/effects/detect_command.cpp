/*
 * Finds faces with the desktop detector or the replay detector and reports them as a PNG and a
 * line of JSON. Each command starts a Studio, runs the detector's Update through the host's
 * frames, and leaves the rest to finish. The frames must run first, because both the faces and a
 * mask's texture are read from what they left behind.
 */
#include "apps/effects/detect_command.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "apps/effects/studio.h"
#include "camera/detect/replay_detector.h"

namespace kelsa::desktop {
namespace {

std::string describe(const Faces* faces, IVec2 size) {
  // Keeps two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
  const auto rounded = [](double number) { return std::round(number * 100) / 100; };
  auto list = nlohmann::ordered_json::array();
  // A null pointer counts as no faces and gives an empty list, not an error.
  for (const faceinfo& face : faces ? *faces : Faces{}) {
    auto& entry = list.emplace_back();
    for (const RelativePoint relative : face.GetKeypointArray()) {
      const PixelPoint pixel = toPixels(relative, size);
      // A JSON null turns into an object or an array at its first use, so a face without key
      // points gets no "points" member at all.
      entry["points"].push_back({rounded(pixel.x), rounded(pixel.y)});
    }
    const auto [pitch, roll, yaw] = face.GetRotation().value_or(HeadAngles{});
    entry["angles"] = {rounded(pitch), rounded(roll), rounded(yaw)};
  }
  return nlohmann::ordered_json{{"faces", list}}.dump();
}

std::string finish(OffscreenHost& host, basedetect& detector, const std::string& output) {
  // The picture is written before the text is made, so a failed save throws and no JSON is
  // returned.
  host.savePng(host.drawScreen(), output);
  return describe(detector.GetFaces(), host.engine.GetResolution());
}

IVec2 firstImageSize(OffscreenHost& host, const ReplayOptions& options) {
  const auto pattern = FramePattern::parsePath(host.log, options.folder + "/" + options.pattern);
  host.log.require(pattern.has_value(), "bad pattern " + options.pattern);
  // Reads the frame numbered 1 only for its size, which the studio needs before the detector is
  // made.
  return engine::readImage(host.engine.files, pattern->path(1)).size;
}

}  // namespace

std::string runDetect(CommandLog& log, const DetectOptions& options) {
  using enum defined::faceSegType;
  Studio studio(log, options.source);
  basedetect& detector = studio.startCamera();

  faceseg& segments = studio.services.segments;
  // Both "body" and an empty mask choose CNNSEG_FULL; whether it is switched on depends on the
  // second argument of SetSegMark.
  const auto mask_type = options.mask == "hair" ? CNNSEG_FULL_HAIR : CNNSEG_FULL;
  segments.RegisterAllSeg(detector);
  segments.SetSegMark(mask_type, !options.mask.empty());
  studio.host.runFrames(1, [&](double step) { detector.Update(step); });

  // Declared outside the block so that the quad is still alive when finish draws the screen.
  dorviknode::QuadNode mask(studio.host.context);
  if (!options.mask.empty()) {
    const engine::TexturePtr texture = segments.GetSegTexture(mask_type).texture;
    // The texture is tested first, so no material is loaded for a mask that the frame did not
    // yield.
    log.require(texture && mask.CreateResource(defiend::blit_material_path), "no " + options.mask + " mask");
    mask.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE, texture);
    studio.services.queue.Before(mask);
  }
  return finish(studio.host, detector, options.output);
}

std::string runReplay(CommandLog& log, const ReplayOptions& options) {
  Studio studio(log, {});
  studio.start(firstImageSize(studio.host, options));
  windowsvideodetect_file detector(studio.services);
  detector.Initialize(options.folder, options.pattern, options.annotations);

  const auto update = [&](double step) { detector.Update(step); };
  studio.host.runFrames(1, update, 0);
  // With frames at 3 this makes two timed updates after the untimed first one, so the clock stands
  // two frame lengths on. With frames at 1 it makes none.
  studio.host.runFrames(options.frames - 1, update, 1 / SequenceDetector::kFps);
  // The player shows the previous picture until the one after the current has loaded.
  studio.host.runFrames(1, update, 0);
  return finish(studio.host, detector, options.output);
}

}  // namespace kelsa::desktop
