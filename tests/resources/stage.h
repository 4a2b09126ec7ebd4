#pragma once

#include <span>
#include <string>
#include <vector>

#include "camera/camera_services.h"
#include "desktop/sound/sound_system.h"
#include "framework/nodes/light_node.h"
#include "tests/support/world.h"

namespace kelsa::test {

/// A small lit scene over its own copy of the "docs:" samples, with a function for each kind of file that
/// loads one as its user does and runs and draws it for a while. Each gives false, or throws, when the file
/// is refused.
class Stage {
 public:
  Stage();

  [[nodiscard]] std::string read(const std::string& path) const;
  /// Replaces a "docs:" file, so that the JSON cache notices.
  void write(const std::string& path, const std::string& content);

  bool useMaterial(const std::string& path);
  /// Either file of a skeleton and its atlas.
  bool useSkeleton(const std::string& path);
  /// Any file of a model folder.
  bool useModel(const std::string& path);
  /// Any file of a toon model's folder.
  bool useToonModel(const std::string& path);
  /// A shader library that the lit material includes.
  bool useShaderLibrary(const std::string& path);
  bool useParticles(const std::string& path);
  /// Any file of the football effect.
  bool useEffect(const std::string& path);
  bool useFaceAnnotations(const std::string& path);
  bool useBodyAnnotations(const std::string& path);
  bool useGlyphTable(const std::string& path);
  bool usePrior(const std::string& path);
  bool usePriorSource(const std::string& path);
  bool useSave(const std::string& path);
  bool useSound(const std::string& path);

  [[nodiscard]] CapturedLog& log() { return world_.log; }

 private:
  void writeSmallModel();
  void writeRecording();
  void writePrior();
  void writeSave();
  void writeSmallSound();
  [[nodiscard]] std::filesystem::path onDisk(const std::string& path) const;
  bool runEffect(const std::string& annotations);

  TempDir docs_;
  CapturedLog sound_log_;
  engine::FileSystem sound_files_{sound_log_, {.docs = docs_.path()}};
  engine::ManualClock sound_clock_;
  desktop::SoundSystem sound_{sound_log_, sound_files_, sound_clock_, desktop::AudioOutput::Silent};
  World world_{{.docs = docs_.path(), .host = {.sound = &sound_}}};
  kelsamain& entry_ = world_.start({32, 32});
  dorviknode::CameraNode camera_{world_.context};
  dorviknode::LightNode sun_{world_.context, engine::LightType::LT_DIRECTIONAL};
  CameraServices services_{world_.context};
  int writes_ = 0;
};

/// A sample file, and the function of the stage that loads it as its user does.
struct SampleFile {
  const char* name;
  const char* path;
  bool (Stage::*use)(const std::string& path);
  unsigned seeds;  ///< How many damaged copies the bad-files test tries.
};

[[nodiscard]] std::span<const SampleFile> sampleFiles();

/// Whether one of the errors names the file at `path`. A damaged path is reported under the name of the file
/// that it now points at, and a tree's unknown action under its own.
[[nodiscard]] bool namesTheFile(const std::vector<std::string>& errors, const std::string& path);

}  // namespace kelsa::test
