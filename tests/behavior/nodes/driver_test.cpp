/*
 * Checks whole effects from the outside: pixels on the screen, heights of balls, log lines and
 * load errors. Some tests load a Branch into the fixture's own tree and step it with `run`; others
 * write a description into the world's files and let the BehaviorDriver load and update it. Both
 * ways share the fixture's world, detector, heads and speaker, so a test steers the effect by
 * changing those between frames.
 */
#include "behavior/nodes/target_scope.h"
#include "desktop/mienlift/behavior_driver.h"
#include "tests/behavior/nodes/effect_fixture.h"
#include "tests/support/pixels.h"

namespace kelsa::test {
namespace {

using testing::HasSubstr;

struct Driver : EffectTest {
  /// Writes "root:tree.json", in which person 1 runs the node.
  void writeTree(const std::string& name, const json& properties) {
    // The node's key is `it`, which the load errors expected further down quote.
    const json nodes = {
        {"top", {{"name", "TargetScope"}, {"properties", {{"pepole_1", "true"}}}, {"child", "it"}}},
        {"it", {{"name", name}, {"properties", properties}}}};
    world.root.write("tree.json", json{{"root", "top"}, {"nodes", nodes}}.dump());
  }

  /// A ball of radius 0.05 over the head, which has physics while `let_go` is set.
  void loadBalls(const std::vector<int>& indices) {
    // The two sequences test opposite answers of the same Probe, so a frame either enables physics
    // or disables it.
    const Branch fall{"Sequence", json::object(), {node("Probe"), node("EnablePhysics")}};
    const Branch hold{
        "Sequence", json::object(), {{"Inverter", json::object(), {node("Probe")}}, node("DisablePhysics")}};
    load(persons(
        indices,
        {ball({{"Selector", json::object(), {fall, hold}}},
              {{"physxfile", "physics.json"}, {"position", "0,0.3,-0.07"}, {"scale", "0.05,0.05,0.05"}})}));
    // Set after the load, which works because the Probe nodes refer to the fixture's `probe` and
    // do not copy it. `let_go` is read at each tick, so a test can flip it between frames without
    // loading again.
    probe = [this](arbor::Tick&) {
      return let_go && blackboard.get(keys::facescope) ? arbor::SUCCESS : arbor::FAILURE;
    };
  }

  /// The heights of the first person's ball.
  std::vector<float> play(int frames) {
    // The tree takes its default step of 0.1 seconds, while the world moves on by 1/30 of a
    // second; 20 frames are thus two thirds of a second of falling. With no frames the result is
    // empty, so callers that take `back()` must ask for at least one.
    std::vector<float> heights;
    while (frames-- > 0) {
      run();
      world.runFrames(1, 1.0 / 30);
      heights.push_back(model().GetWorldPosition().y);
    }
    return heights;
  }

  // Takes references to members of the base class, which are built before it and destroyed after
  // it.
  desktop::BehaviorDriver driver{world.context, detector, heads};
  bool let_go = false;
};

TEST_F(Driver, ContentIsDrawnOnlyOnHeadsThatAreTracked) {
  // The view is 4 units wide around x = 1.5, so it runs from -0.5 to 3.5. On a screen of 32 pixels
  // a unit takes 8, which puts x = 0, 1 and 2 at the columns 4, 12 and 20 that are sampled below.
  camera.CreateOrthographiProjection(4, 4, 0.1F, 10);
  camera.LookAt({1.5F, 0, 5}, {1.5F, 0, 0}, {0, 1, 0});
  camera.Activate();
  const auto ballsAfter = [&](std::optional<int> faces) {
    faces ? detector.showFaces(*faces) : detector.faces.reset();
    run();
    const engine::TextureStream picture = drawScreen(world.engine);
    std::string balls;
    // The corner pixel serves as the background. The first column is x = 0, where no head stands,
    // so a ball there would belong to a person who is not tracked.
    for (const int x : {4, 12, 20}) balls += pixelAt(picture, x, 16) == pixelAt(picture, 0, 0) ? '.' : 'o';
    return balls;
  };
  load(persons({1, 2}, {ball({node("ModelUpdate")}, {{"scale", "0.4,0.4,0.4"}})}));
  EXPECT_EQ(ballsAfter(std::nullopt), "...");
  EXPECT_EQ(ballsAfter(1), ".o.");
  EXPECT_EQ(ballsAfter(2), ".oo");
  EXPECT_EQ(ballsAfter(0), "...");
}

TEST_F(Driver, ABallBouncesOnItsHeadAndReturnsToItsSeat) {
  loadBalls({1});
  EXPECT_FLOAT_EQ(play(5).back(), 0.3F);
  let_go = true;
  const std::vector<float> heights = play(20);
  // The search for the rebound starts at the lowest point, since the ball's starting height of 0.3
  // would otherwise meet the expectation by itself. A centre at 0.17 with a radius of 0.05 means
  // contact at about 0.12.
  const auto lowest = std::ranges::min_element(heights);
  EXPECT_NEAR(*lowest, 0.17, 0.02);
  EXPECT_GT(*std::max_element(lowest, heights.end()), 0.22);

  let_go = false;
  // The first head moves from x = 1 to x = 2, and the ball's seat of (0, 0.3, -0.07) is added to
  // it, so a single frame must bring the ball to (2, 0.3, -0.07).
  heads.spacing = 2;
  play(1);
  EXPECT_THAT(model().GetWorldPosition(), IsAt(2, 0.3, -0.07));
}

TEST_F(Driver, APersonWithoutAFaceIsInNobodysWay) {
  // The detector starts with a single face, so the second person has a ball but no head.
  loadBalls({1, 2});
  let_go = true;
  play(1);
  // Over the ball of the second person, who waits at the default posture.
  model().SetWorldPosition({0, 0.5F, -1.07F});
  EXPECT_LT(play(25).back(), -0.2F);
}

TEST_F(Driver, TreesTickWithTheCachedVolumeAndRewind) {
  world.root.write("tree.json", R"({"root": "story", "nodes": {
      "story": {"name": "MemSequence", "children": ["loud", "say", "stay"]},
      "loud": {"name": "VolumeActionCached", "properties": {"volume": 0.5}},
      "say": {"name": "SystemLoger", "properties": {"content": "goal"}},
      "stay": {"name": "Runner"}}})");
  // Loading the same file twice gives two trees side by side, so each frame that passes the volume
  // check logs two goals.
  driver.load("root:tree.json", camera);
  driver.load("root:tree.json", camera);
  const auto goalsAfterAFrame = [&] {
    driver.update(0.1);
    return std::ranges::count(world.log.lines, "goal");
  };
  EXPECT_EQ(goalsAfterAFrame(), 0);
  // Nothing here resets the cached volume, so the driver's own update has to pick up the new
  // value. In the frame after that the count stays at 2, because the MemSequence has moved on to
  // its Runner; only `reset` makes both trees start over.
  speaker.volume = 0.6;
  EXPECT_EQ(goalsAfterAFrame(), 2);
  EXPECT_EQ(goalsAfterAFrame(), 2);
  driver.reset();
  EXPECT_EQ(goalsAfterAFrame(), 4);
}

TEST_F(Driver, TheSampleWaitsForTheMouthAtLittleCost) {
  tree.load(world.context.core.files.ReadFile("docs:mienlift/football/tree.json").value(), names, &target);
  tree.init(&target, &blackboard);
  detector.showFaces(3);
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_EQ(run(), arbor::RUNNING);
    // Fitting is charged per face, so the 100 leaves room for the tree's own nodes only.
    EXPECT_LT(visits, 3 * heads.visits_per_face + 100);  // Each face is fitted.
  }
}

TEST_F(Driver, APassThatSpansFramesKeepsTheStepThatItsTimeNodesLeft) {
  // A ball plays once, and each pass slows time down before 120,000 nodes and then turns the ball.
  json nodes = {
      {"person", {{"name", "TargetScope"}, {"properties", {{"pepole_1", "true"}}}, {"child", "ball"}}},
      {"ball",
       {{"name", "ModelScope"},
        {"properties", {{"modelfile", "docs:mienlift/football/ball"}, {"position", "0,0,0"}}},
        {"child", "story"}}},
      {"story", {{"name", "MemSequence"}, {"children", {"play", "pass"}}}},
      {"play", {{"name", "ModelPlay"}, {"properties", {{"framebegin", 0}, {"frameend", 12}}}}},
      {"pass", {{"name", "Sequence"}, {"children", {"slow", "busy", "turn", "done"}}}},
      {"busy", {{"name", "Sequence"}, {"children", std::vector<std::string>(400, "row")}}},
      {"row", {{"name", "Sequence"}, {"children", std::vector<std::string>(300, "nothing")}}},
      {"nothing", {{"name", "Succeeder"}}},
      {"turn", {{"name", "ModelUpdate"}}},
      {"done", {{"name", "SystemLoger"}, {"properties", {{"content", "done"}}}}}};
  // The line `done` follows `turn` in a Sequence, so it is logged only once the ball has played to
  // its end. Speed 0 leaves the step of 0.1 seconds as it is, while speed 10 takes away 10 * 0.1 =
  // 1, more than the whole step.
  for (const double speed : {0.0, 10.0}) {
    SCOPED_TRACE(speed);
    nodes["slow"] = {{"name", "TimeSlowdown"}, {"properties", {{"speed", speed}}}};
    world.root.write("tree.json", json{{"root", "person"}, {"nodes", nodes}}.dump());
    world.log.clear();
    // Loaded trees add up, so without the release the tree of the first round would go on logging
    // in the second.
    driver.release();
    driver.load("root:tree.json", camera);
    for (int frame = 0; frame < 40; ++frame) driver.update(0.1);
    // At 10 a second, the first step stops time, and the ball never finishes.
    EXPECT_EQ(world.log.contains("done"), speed == 0);
  }
}

TEST_F(Driver, FilesAreFoundBesideATreeWithAColonInItsName) {
  world.root.write("takes/12:30.json", R"({"root": "top", "nodes": {
      "top": {"name": "TargetScope", "properties": {"pepole_1": "true"}, "child": "it"},
      "it": {"name": "SoundScope", "properties": {"soundfile": "horn.mp3"}}}})");
  // The speaker loads only names that end in `.wav`, so the load fails and its message shows the
  // path that was put together: the folder ends at the last slash, not at the colon in the file
  // name.
  EXPECT_THAT([&] { driver.load("root:takes/12:30.json", camera); },
              testing::ThrowsMessage<std::runtime_error>(HasSubstr("sound root:takes/horn.mp3")));
}

TEST_F(Driver, ALoadErrorNamesTheFileAndWhatIsWrong) {
  const auto fails = [&](const char* tree_file, const std::string& text) {
    EXPECT_THAT(
        [&] { driver.load(tree_file, camera); },
        testing::ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr(tree_file), HasSubstr(text))));
  };
  fails("root:none.json", "cannot be read");
  writeTree("Juggle", json::object());
  fails("root:tree.json", "Invalid node name : Juggle.");
  writeTree("ModelScope", {{"modelfile", "hat"}, {"position", "0,0,0"}});
  fails("root:tree.json", R"(node "it" (ModelScope): the model root:hat does not load)");
  writeTree("ParticleScope", {{"file", "rain.json"}, {"position", "0,0,0"}});
  fails("root:tree.json", R"(node "it" (ParticleScope): the particle file root:rain.json)");
  writeTree("SoundScope", {{"soundfile", "horn.mp3"}});
  fails("root:tree.json", R"(node "it" (SoundScope): the sound root:horn.mp3)");
  writeTree("TargetAction", {{"id", "Smile"}});
  // An unknown action id does not stop the load but is only logged, so this case reads the log
  // instead of going through `fails`.
  driver.load("root:tree.json", camera);
  EXPECT_EQ(world.log.errors.back(), R"(root:tree.json: node "it" (TargetAction): unkown action id Smile)");

  const std::pair<const char*, const char*> physics_files[] = {
      {"[]", "the file is not an object"},
      {R"({"shape": "egg", "mass": 1})", "shape is neither"},
      {R"({"shape": "box", "mass": -1})", "mass is not from 0"},
      {R"({"shape": "box", "mass": 1, "obstacles": [{"radius": 1}]})", R"(obstacles[0] has no "position")"},
  };
  // Counts from 1, so the contents go into `physics1` to `physics4`, and each file is rejected for
  // a different reason.
  for (int number = 0; const auto& [content, complaint] : physics_files) {
    const std::string file = "physics" + std::to_string(++number);
    world.root.write(file, content);
    writeTree("ModelScope",
              {{"modelfile", "docs:mienlift/football/ball"}, {"physxfile", file}, {"position", "0,0,0"}});
    fails("root:tree.json", R"(node "it" (ModelScope): root:)" + file + ": " + complaint);
  }
}

}  // namespace
}  // namespace kelsa::test
