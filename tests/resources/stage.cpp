/*
 * Gives the sample files a folder to be damaged in and a way to be put to use. The constructor
 * copies the documents into docs_ and adds small generated files; a test then overwrites one file
 * through write and calls the use member that its table entry names. A use member loads the file
 * and goes on to draw, animate, step or evaluate it, since damage may pass the loader and tell
 * only later. Errors gather in the log apart from the returned flag, so a test needs both. All
 * uses in a stage share one world and its caches.
 */
#include "tests/resources/stage.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "apps/ludo/play/desktop_host.h"
#include "camera/detect/body_replay_detector.h"
#include "camera/detect/replay_detector.h"
#include "desktop/mienlift/mienlift.h"
#include "effects/module_table.h"
#include "engine/model/model_cache.h"
#include "fitting/gaussian_mixture_model.h"
#include "framework/nodes/quad_node.h"
#include "framework/nodes/sdf_text_node.h"
#include "framework/nodes/spine_node.h"
#include "ludo/view/ludo_defined.h"
#include "models/model_node.h"
#include "models/particles/async_particle_node.h"
#include "models/toon/chara_model_toon_node.h"
#include "tests/apps/ludo/play/boards.h"

namespace kelsa::test {
namespace {

namespace fs = std::filesystem;

constexpr int kRecordedFrames = 6;
constexpr double kFrameSeconds = 1 / SequenceDetector::kFps;

// The scheme stays on: docs:models/figure/config.json gives docs:models/figure.
std::string folderOf(const std::string& path) {
  return fs::path(path).parent_path();
}

// The names become test names, so they must differ and hold only letters, digits and underscores.
// The last number is how many seeds run by default, starting at 1. Files that are read together
// share a use member: a damaged mesh, rig or animation is reached by loading its model.
constexpr SampleFile kSampleFiles[] = {
    {"Material", "docs:material/overlay.material", &Stage::useMaterial, 30},
    {"LitMaterial", "docs:material/pbr.material", &Stage::useMaterial, 10},
    {"ShaderLibrary", "docs:material/shaders/pbr.shader", &Stage::useShaderLibrary, 10},
    {"Skeleton", "docs:image/red/chess_red.skel", &Stage::useSkeleton, 30},
    {"Atlas", "docs:image/red/chess_red.atlas", &Stage::useSkeleton, 20},
    {"ModelConfig", "docs:models/figure/config.json", &Stage::useModel, 10},
    {"Mesh", "docs:models/figure/hands.mesh", &Stage::useModel, 20},
    {"Rig", "docs:models/figure/figure.skeleton", &Stage::useModel, 10},
    {"Animation", "docs:models/figure/wave.ani", &Stage::useModel, 10},
    {"ToonModel", "docs:models/figure_toon/config.json", &Stage::useToonModel, 10},
    {"CpuParticles", "docs:particles/flame.json", &Stage::useParticles, 30},
    {"GpuParticles", "docs:particles/snow.json", &Stage::useParticles, 30},
    {"Effect", "docs:mienlift/football/football.json", &Stage::useEffect, 10},
    {"Tree", "docs:mienlift/football/tree.json", &Stage::useEffect, 10},
    {"Physics", "docs:mienlift/football/physics.json", &Stage::useEffect, 10},
    {"FaceAnnotations", "docs:recording/faces.txt", &Stage::useFaceAnnotations, 10},
    {"BodyAnnotations", "docs:recording/bodies.txt", &Stage::useBodyAnnotations, 10},
    {"GlyphTable", "docs:font/sdf.json", &Stage::useGlyphTable, 10},
    {"Prior", "docs:poses.prior", &Stage::usePrior, 100},
    {"PriorSource", "docs:poses.json", &Stage::usePriorSource, 100},
    {"Save", "docs:ludo_match.json", &Stage::useSave, 10},
    {"Sound", "docs:sound/get_prop.wav", &Stage::useSound, 30},
};

}  // namespace

std::span<const SampleFile> sampleFiles() {
  return kSampleFiles;
}

bool namesTheFile(const std::vector<std::string>& errors, const std::string& path) {
  // Keeps what follows the last colon or slash, so docs:poses.json gives poses.json. With neither,
  // npos + 1 is 0 and the whole path stays.
  const std::string name = path.substr(path.find_last_of(":/") + 1);
  return std::ranges::any_of(errors, [&](const std::string& error) {
    // Damage can also turn a reference into the name of another file, so a complaint that opens
    // with a resource path counts too. One fitting error is enough, and an empty list never
    // passes.
    return error.find(name) != std::string::npos || error.starts_with("docs:") ||
           error.starts_with("comm:") || error.find(": cannot read") != std::string::npos ||
           error.starts_with("unkown action id");
  });
}

Stage::Stage() {
  fs::copy(engine::Folders::besideProgram({}).docs, docs_.path(), fs::copy_options::recursive);
  // The write member reaches only the docs folder, so files from comm that are to be damaged are
  // copied there first.
  write("docs:material/pbr.material", read("comm:documents/material/pbr.material"));
  fs::copy(onDisk("comm:documents/material/shaders"), onDisk("docs:material/shaders"));
  writeSmallModel();
  writeRecording();
  writePrior();
  writeSave();
  writeSmallSound();

  installPostEffects(world_.engine);
  camera_.CreateRealCameraProjection(0.1F, 10);
  camera_.LookAt({0, 0, 2}, {0, 0, 0}, {0, 1, 0});
  camera_.SetSequence(100);
  camera_.Activate();
  services_.loader.Initialize();
  services_.queue.Initialize(camera_);
}

fs::path Stage::onDisk(const std::string& path) const {
  return world_.engine.files.PathAssembly(path).value();
}

std::string Stage::read(const std::string& path) const {
  return world_.engine.files.ReadFile(path).value();
}

void Stage::write(const std::string& path, const std::string& content) {
  // docs_ takes paths relative to its own root, so path must lie under docs.
  const fs::path file = docs_.write(onDisk(path).lexically_relative(docs_.path()), content);
  // Puts each write a second further ahead than the one before, the third by three seconds, so
  // that two writes within one clock tick still get different times and a cache that compares them
  // reads the file again.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(++writes_));
}

// The figure's hands alone load ten times as fast as all of it.
void Stage::writeSmallModel() {
  auto config = nlohmann::json::parse(read("docs:models/figure/config.json"));
  std::erase_if(config["meshes"].get_ref<nlohmann::json::array_t&>(),
                [](const auto& mesh) { return mesh["name"] != "hands.mesh"; });
  write("docs:models/figure/config.json", config.dump());
}

// A few frames of the drawn face, among them some with an open mouth, and their first points as bodies.
void Stage::writeRecording() {
  std::istringstream all(read("comm:documents/noise/point.txt"));
  std::string faces;
  std::string bodies;
  std::string line;
  for (int number = 0; std::getline(all, line); ++number) {
    if (number % (90 / kRecordedFrames) != 6) continue;
    faces += line + '\n';
    std::istringstream words(line);
    std::string word;
    for (int i = 0; i <= 2 * host::kBodyKeyPoints && words >> word; ++i) bodies += word + ' ';
    bodies += '\n';
  }
  write("docs:recording/faces.txt", faces);
  write("docs:recording/bodies.txt", bodies);
  for (int frame = 1; frame <= kRecordedFrames; ++frame) {
    write(fmt::format("docs:recording/{}.png", frame), read("docs:mienlift/football/confetto.png"));
  }
}

void Stage::writePrior() {
  // Two components in two dimensions. The weights add up to 1, and both covariances are symmetric
  // with positive determinants, 3 and 2.91, so they can be inverted.
  write("docs:poses.json", R"({"weights": [0.3, 0.7], "means": [[0, 1], [-1, 0.5]],
                               "covars": [[[2, 1], [1, 2]], [[1, -0.3], [-0.3, 3]]]})");
  fitting::GMM_Json2Tensor(log(), onDisk("docs:poses.json").string(), onDisk("docs:poses.prior").string());
}

void Stage::writeSave() {
  using namespace ludo;
  play::SavedMatch match =
      play::matchAt({.game = GAME_MAGIC, .players = 2}, {{3, {{3, 1, 3}, {3, 2, 4}}}}, log());
  // An obstacle on the board and a prop held by a seat give both lists content to damage.
  match.board.props = {{{3, 1, 5}, PROP_TYPE_SET_OBSTACLE}};
  match.table.seats[3].props[PROP_TYPE_SET_DICE] = 1;
  play::SaveStore(docs_.path(), log()).write(match);
}

// Short enough that most damage falls on the header. 16-bit mono at 8 kHz, so that it is resampled.
void Stage::writeSmallSound() {
  constexpr std::uint32_t kSamples = 32;
  constexpr std::uint32_t kRate = 8000;
  std::string file;
  const auto put = [&file](std::uint32_t value, int bytes) {
    // Low byte first, as WAV wants: put(8000, 4) writes 40 1F 00 00.
    for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  file += "RIFF";
  // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data header
  // and 64 of samples, 100 in all.
  put(36 + 2 * kSamples, 4);
  file += "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // Integer samples.
  put(1, 2);
  put(kRate, 4);
  put(2 * kRate, 4);
  put(2, 2);
  put(16, 2);
  file += "data";
  put(2 * kSamples, 4);
  for (std::uint32_t i = 0; i < kSamples; ++i) put(i * 1000, 2);
  write("docs:sound/get_prop.wav", file);
}

bool Stage::useMaterial(const std::string& path) {
  // Must come before the load: the quad of the last call is gone by now, so its material can be
  // let go and the file read afresh.
  world_.engine.collect();
  dorviknode::QuadNode quad(world_.context);
  const bool loaded = quad.CreateResource(path);
  // A quad whose load failed is drawn as well, so a refused material must still leave it fit to
  // draw.
  world_.engine.draw();
  return loaded;
}

bool Stage::useSkeleton(const std::string& path) {
  const std::string material(ludo::SpineResource{}.material);
  world_.engine.graphics.materials.PreloadMaterial(material);
  world_.engine.collect();
  // Atlas and skeleton differ only in extension, so either path loads the pair.
  const std::string stem = fs::path(path).replace_extension();
  dorviknode::SpineNode node(world_.context);
  if (!node.CreateResource(stem + ".atlas", stem + ".skel", material)) return false;
  for (const char* animation : {"move", "dazed", "hit_left", "hit_right", "emoji"}) {
    node.ClearAnimation();
    node.PushAnimation(animation, /*loop=*/true, 0);
    for (const double seconds : {0.0, 0.1, 0.3, 5.0}) node.UpdateAnimation(seconds);
    world_.engine.draw();
  }
  log().errors.clear();  // An animation may have lost its name, which is no fault of the file.
  return true;
}

bool Stage::useModel(const std::string& path) {
  world_.engine.subsystem<engine::ModelCache>().collect();
  dorviknode::ModelNode model(world_.context);
  const bool loaded = model.CreateResource(folderOf(path));
  // Goes on even if loading failed, unlike useToonModel: a refused model must bear a body,
  // playback and drawing as well.
  model.RigidBodyComponent(engine::ShapeType::CST_BOX, 1);
  model.SetLoop(true);
  model.Play();
  for (const double seconds : {0.0, 0.4, 5.0}) {
    model.UpdateAnimation(seconds);
    world_.runFrames(1);
    world_.engine.draw();
  }
  return loaded;
}

bool Stage::useToonModel(const std::string& path) {
  world_.engine.subsystem<engine::ModelCache>().collect();
  dorviknode::charaModelToonNode model(world_.context);
  if (!model.CreateResource(folderOf(path))) return false;
  model.Reset(0);
  world_.engine.draw();
  return true;
}

bool Stage::useShaderLibrary(const std::string& /*path*/) {
  return useMaterial("docs:material/pbr.material");
}

bool Stage::useParticles(const std::string& path) {
  dorviknode::particlenode::ParticleNode particles(world_.context);
  if (!particles.CreateResource(path)) return false;
  for (const float seconds : {0.0F, 0.02F, 0.1F, 0.5F}) particles.Update(seconds);
  world_.engine.draw();
  return true;
}

bool Stage::runEffect(const std::string& annotations) {
  windowsvideodetect_file detector(services_);
  detector.Initialize("docs:recording/", "%d.png", annotations);
  desktop::mienlift library(services_, detector);
  library.Initialize(camera_);
  if (!library.LoadConfig("docs:mienlift/football/football.json")) return false;
  for (int frame = 0; frame < 2 * kRecordedFrames; ++frame) {
    world_.runFrames(1, kFrameSeconds);
    detector.Update(kFrameSeconds);
    library.Update(0.25, camera_);  // Long enough for the tree to get through its story.
  }
  world_.engine.draw();
  return true;
}

bool Stage::useEffect(const std::string& /*path*/) {
  return runEffect("faces.txt");
}

bool Stage::useFaceAnnotations(const std::string& path) {
  const std::string name = fs::path(path).filename();
  // Only warnings of this run may count below, so older ones go first.
  log().warnings.clear();
  const bool worked = runEffect(name);
  // The replay goes on past a bad line with a warning; here that counts as refusing it.
  std::ranges::copy_if(log().warnings, std::back_inserter(log().errors),
                       [&](const std::string& warning) { return warning.find(name) != std::string::npos; });
  return worked;
}

bool Stage::useBodyAnnotations(const std::string& path) {
  windowsvideodetect_body detector(services_);
  detector.Initialize("docs:recording/", "%d.png", fs::path(path).filename());
  for (int frame = 0; frame < kRecordedFrames; ++frame) {
    world_.runFrames(1, kFrameSeconds);
    detector.Update(kFrameSeconds);
  }
  world_.engine.draw();
  return true;
}

bool Stage::useGlyphTable(const std::string& path) {
  dorviknode::SDFTextNode text(world_.context, path);
  std::string characters;
  // Covers the 95 printable ASCII characters and stops at the tilde, below the largest char, so
  // the counter cannot overflow.
  for (char character = ' '; character <= '~'; ++character) characters += character;
  text.CreateResource(characters + "é");
  world_.engine.draw();
  return true;
}

bool Stage::usePrior(const std::string& path) {
  fitting::GaussianMixtureModel prior;
  prior.Load(onDisk(path).string());
  // The mean comes from the file itself, so its size fits whatever dimension the damaged prior
  // has.
  const fitting::Tensor pose = prior.MeanPose();
  std::ignore = prior.APriori(pose);
  std::ignore = prior.dx(pose);
  return true;
}

bool Stage::usePriorSource(const std::string& path) {
  // The result goes to poses.json.prior, which leaves the poses.prior sample alone.
  fitting::GMM_Json2Tensor(log(), onDisk(path).string(), onDisk(path + ".prior").string());
  return usePrior(path + ".prior");
}

bool Stage::useSave(const std::string& /*path*/) {
  using namespace ludo::play;
  // Not inside the braces: when a later member throws, GCC 12 destroys a nested one twice.
  const SavedMatch saved = SaveStore(docs_.path(), log()).read();
  DesktopHost host(log(), {.session = {.size = layout::kScreen / 8,
                                       .folders = engine::Folders::besideProgram(world_.root.path())},
                           .resumed = saved,
                           .autoplay = true});
  for (int frame = 0; frame < 100; ++frame) host.step(0.1);
  std::ignore = host.draw();
  return true;
}

bool Stage::useSound(const std::string& path) {
  // This log is apart from the one the test clears, so errors of an earlier seed would otherwise
  // be copied again.
  sound_log_.errors.clear();
  const auto sound = sound_.createSound();
  const bool loaded = sound->LoadSound(path);
  sound->PlaySound(1);
  // The undamaged sample's 32 values at 8 kHz last 4 ms, so a second takes playback well past its
  // end.
  sound_clock_.advance(1.0);
  std::ignore = sound_.GetVolume(0);
  std::ignore = sound->isPlaying();
  // The sound system writes to a log of its own.
  log().errors.insert(log().errors.end(), sound_log_.errors.begin(), sound_log_.errors.end());
  return loaded;
}

}  // namespace kelsa::test
