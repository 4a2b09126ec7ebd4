#pragma once

#include <sstream>

#include <gmock/gmock.h>

#include "behavior/nodes/dorvikbehavior.h"
#include "behavior/nodes/keys.h"
#include "behavior/runtime/behavior_tree.h"
#include "behavior/runtime/runtime.h"
#include "camera/detect/basedetect.h"
#include "desktop/mienlift/behavior_target.h"
#include "framework/nodes/camera_node.h"
#include "tests/support/world.h"

namespace kelsa::test {

using nlohmann::json;

MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << arg.x << ' ' << arg.y << ' ' << arg.z;
  return glm::distance(arg, Vec3(x, y, z)) < 1e-4F;
}

/// Reports what the test puts into its fields.
struct HandDetector : basedetect {
  explicit HandDetector(Context& context) : basedetect(context) {}

  void start(const std::string&, const std::string&, const std::string&) override {}
  bool Update(double) override { return true; }
  Faces* GetFaces() override { return faces ? &*faces : nullptr; }
  const PersonActions* GetActions() const override { return &actions; }
  FrameTextures GetVideoTexture() const override { return {}; }
  std::optional<IVec2> GetVideoSize() const override { return {}; }
  void SetShow(bool) override {}
  void ActiveActions(const std::vector<defined::triggerType>& codes) override { activated.push_back(codes); }

  void showFaces(std::size_t count) { faces.emplace(count, faceinfo({100, 100})); }

  std::optional<Faces> faces = Faces{faceinfo({100, 100})};
  PersonActions actions;
  std::vector<std::vector<defined::triggerType>> activated;
};

/// Puts the n-th head at (n, 0, 0) times `spacing`.
struct HeadsInARow : PostureEstimator {
  void Update(const Faces& faces, const dorviknode::CameraNode&) override {
    ++updates;
    postures.clear();
    for (std::size_t n = 1; n <= faces.size(); ++n) postures.push_back({Vec3(n, 0, 0) * spacing});
  }
  const std::vector<HeadPosture>& GetPostures() const override { return postures; }
  std::int64_t visitsPerFace() const override { return visits_per_face; }

  float spacing = 1;
  std::int64_t visits_per_face = PostureEstimator::visitsPerFace();
  std::vector<HeadPosture> postures;
  int updates = 0;
};

struct Loudspeaker : host::SoundSystem {
  struct Sound : host::Sound {
    explicit Sound(Loudspeaker& speaker) : speaker(speaker) {}
    bool LoadSound(std::string_view path) override { return path.ends_with(".wav"); }
    void PlaySound(int loop) override { speaker.plays.push_back(loop), speaker.playing = true; }
    bool isPlaying() override { return speaker.playing; }
    void StopSound() override { speaker.playing = false; }
    void PauseSound() override {}
    void ResumeSound() override {}
    void FadingSound(double, double) override {}
    Loudspeaker& speaker;
  };
  std::unique_ptr<host::Sound> createSound() override { return std::make_unique<Sound>(*this); }
  double GetVolume(int) override { return volume; }

  std::vector<int> plays;
  bool playing = false;
  double volume = 0;
};

/// A node and all below it. The class "Probe" calls the fixture's `probe`.
struct Branch {
  std::string name;
  json properties = json::object();
  std::vector<Branch> below{};
};

inline Branch node(std::string name, json properties = json::object()) {
  return {std::move(name), std::move(properties)};
}

/// The effect nodes over the desktop's targets and the football sample's files.
class EffectTest : public testing::Test {
 protected:
  EffectTest();

  /// A tree's description, in which a node's id and key are its class name, with a "'" for each earlier one
  /// of that name.
  static json describe(const Branch& root);
  /// Loads and initialises a tree.
  void load(const Branch& root);
  /// One frame, with its particle cycle. It sets `visits`.
  arbor::Status run(double seconds = 0.1);
  /// Runs a node of its own in reach of the person's content that `loadContent` loaded.
  arbor::Status runInScope(const Branch& leaf, double seconds = 0.1);
  void loadContent();

  static Branch persons(const std::vector<int>& indices, std::vector<Branch> below);
  static Branch ball(std::vector<Branch> below, const json& changes = json::object());
  static Branch sparks(std::vector<Branch> below, const json& changes = json::object());

  desktop::PersonTarget& person(int index = 1) { return *target.GetTarget(index); }
  dorviknode::ModelNode& model(int index = 1) { return *person(index).GetModel(arbor::Id("ModelScope")); }
  const ParticleList& particles() { return *person().GetParticles(arbor::Id("ParticleScope")); }

  Loudspeaker speaker;
  World world{{.host = {.sound = &speaker}}};
  kelsamain& entry = world.start({32, 32});
  dorviknode::CameraNode camera{world.context};
  HandDetector detector{world.context};
  HeadsInARow heads;
  dorviknode::ParticleUpdateService service{world.context};
  desktop::BehaviorTarget target{{world.context, service, "docs:mienlift/football/"}};
  std::ostringstream console;
  std::int64_t now = 1;  ///< The trees' clock, in seconds.
  arbor::Runtime runtime{[this] { return now; }, [this](std::string_view line) { world.log.LOG(line); },
                         console};
  arbor::NodeTable names = dorvikbehavior(world.context, detector, heads);
  arbor::BehaviorTree tree{runtime};
  arbor::Blackboard blackboard;
  std::function<arbor::Status(arbor::Tick&)> probe = [](arbor::Tick&) { return arbor::SUCCESS; };
  std::int64_t visits = 0;  ///< Of the last run; all of them, or more, when the tick was cut.
};

}  // namespace kelsa::test
