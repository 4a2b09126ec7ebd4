/*
 * Runs the leaves of effect trees, one or a few at a time, against a fake speaker, a fake detector
 * and real content, and checks the status they return and the state they leave. The tests rely on
 * that state lasting from one run to the next: a leaf that plays, sets or slows something is
 * followed by others that read the result. Timing, volume and hand positions are set by the test,
 * so the expected numbers can be worked out exactly.
 */
#include "tests/behavior/nodes/effect_fixture.h"

namespace kelsa::test {
namespace {

using enum arbor::Status;
using defined::triggerType;
using testing::ElementsAre;
using Nodes = EffectTest;

/// A square around a pixel of a frame of 100 by 100.
actioninfo gesture(triggerType code, PixelPoint at = {50, 50}, double half = 10) {
  // The box reaches half to each side of the point: (30, 45) with a half of 20 spans 10 to 50
  // across and 25 to 65 down.
  return {{100, 100}, code, at, {at.x - half, at.y - half, at.x + half, at.y + half}};
}

TEST_F(Nodes, ModelActionsDriveTheAnimation) {
  loadContent();
  const Branch update = node("ModelUpdate");
  // The loop value is passed on as it is, because the boolean true and the text "true" give
  // different results below.
  const auto play = [](const json& loop) {
    return node("ModelPlay", {{"framebegin", 10}, {"frameend", 18}, {"loop", loop}});
  };
  // A step is three frames.
  const std::pair<Branch, arbor::Status> steps[] = {
      {play(true), SUCCESS},
      {update, RUNNING},
      {update, RUNNING},
      {update, SUCCESS},
      {node("ModelReset", {{"frame", "13"}}), SUCCESS},
      {update, RUNNING},
      {update, SUCCESS},
      {node("ModelReset", {{"frame", 16}}), SUCCESS},
      {update, SUCCESS},
      {node("ModelReset", {{"frame", "last"}}), SUCCESS},
      {update, RUNNING},
      {update, RUNNING},
      {play("true"), SUCCESS},
      {update, RUNNING},
      {update, RUNNING},
      {update, RUNNING},
      {node("ModelStop"), SUCCESS},
      {update, FAILURE},
      {node("ModelPlay", {{"framebegin", -1e300}, {"frameend", 1e300}}), SUCCESS},
      {update, RUNNING},
  };
  // The leaves share one animation, so their order matters. From frame 10, updates reach 13 and 16
  // and then pass 18, so the third succeeds. A reset to 13 leaves two updates and one to 16 leaves
  // a single one. With the text "true" the third update is still running, as the animation loops.
  // After a stop, an update fails.
  for (int step = 0; const auto& [leaf, status] : steps) EXPECT_EQ(runInScope(leaf), status) << step++;

  runInScope(node("ModelSetHide"));
  EXPECT_FALSE(model().isShow);
  runInScope(node("ModelSetShow"));
  EXPECT_TRUE(model().isShow);
}

TEST_F(Nodes, SoundActionsPlayWaitAndStop) {
  loadContent();
  runInScope(node("SoundPlay", {{"loop", "true"}}));
  // The sound is still playing, so this call starts nothing, and only two plays are recorded at
  // the end.
  runInScope(node("SoundPlay"));
  EXPECT_EQ(runInScope(node("SoundUpdate")), RUNNING);
  runInScope(node("SoundStop"));
  EXPECT_FALSE(speaker.playing);
  runInScope(node("SoundPlay"));
  // The speaker falls silent by itself, as at the end of a sound, which SoundUpdate must report as
  // success.
  speaker.playing = false;
  EXPECT_EQ(runInScope(node("SoundUpdate")), SUCCESS);
  EXPECT_THAT(speaker.plays, ElementsAre(0, 1));
}

TEST_F(Nodes, TimeSlowsDownToNothingAndRecoversToOne) {
  // The factor starts at 1 and moves by speed times 0.25 seconds on each run, carrying over from
  // row to row. A speed of 2 takes it to 0.5 and then 0, where it stays; 3 brings it back to 0.75,
  // and 5 would give 2 but is held at 1.
  const std::tuple<const char*, double, double> steps[] = {
      {"TimeSlowdown", 2, 0.5}, {"TimeSlowdown", 2, 0}, {"TimeSlowdown", 2, 0},
      {"TimeRecover", 3, 0.75}, {"TimeRecover", 5, 1},
  };
  for (const auto& [name, speed, factor] : steps) {
    load(node(name, {{"speed", speed}}));
    EXPECT_EQ(run(0.25), SUCCESS);
    EXPECT_EQ(blackboard.get(keys::timemultiper), factor);
    // The scaled time already uses the factor of this same run, so the first row gives 0.125.
    EXPECT_EQ(blackboard.get(keys::timespan), 0.25 * factor);
  }
}

TEST_F(Nodes, StagesCompareByKindAndValue) {
  loadContent();
  const auto is = [&](const json& stage) { return runInScope(node("TargetStageCheck", {{"stage", stage}})); };
  // Before a stage is set, it compares equal to null.
  EXPECT_EQ(is(nullptr), SUCCESS);
  runInScope(node("TargetSetStage", {{"stage", "2"}}));
  EXPECT_EQ(is("2"), SUCCESS);
  // A text and a number differ even when they look alike, while 2 and 2.0 are equal.
  EXPECT_EQ(is(2), FAILURE);
  runInScope(node("TargetSetStage", {{"stage", 2}}));
  EXPECT_EQ(is(2.0), SUCCESS);
}

TEST_F(Nodes, IsRunningPassesARunningChildAndTheLogerLogs) {
  // The running child counts as a success, so the sequence goes on to the log line. The inverted
  // success then fails and ends the sequence, which shows that isRunning does not let a failure
  // pass.
  load({"Sequence",
        json::object(),
        {{"isRunning", json::object(), {node("Runner")}},
         node("SystemLoger", {{"content", "kick-off"}}),
         {"isRunning", json::object(), {{"Inverter", json::object(), {node("Succeeder")}}}}}});
  EXPECT_EQ(run(), FAILURE);
  EXPECT_EQ(world.log.lines.back(), "kick-off");
}

TEST_F(Nodes, TheFirstMatchingActionStaysTheActiveTarget) {
  load(persons({1}, {node("TargetAction", {{"id", "Palm"}})}));
  // Loading the tree alone tells the detector which actions to look for, before the first run.
  EXPECT_THAT(detector.activated, ElementsAre(ElementsAre(triggerType::Palm)));
  detector.actions = {
      {gesture(triggerType::OK), gesture(triggerType::Palm, {75, 50}), gesture(triggerType::Palm)}};
  EXPECT_EQ(run(), SUCCESS);
  // The palm is now in the second list, which does not count for this branch. The check fails but
  // leaves the earlier target in place.
  detector.actions = {{gesture(triggerType::Null)}, {gesture(triggerType::Palm)}};
  EXPECT_EQ(run(), FAILURE);
  EXPECT_EQ(blackboard.get(keys::activetarget)->GetCenter(), RelativePoint(0.5, 0));

  load(persons({1}, {node("TargetAction", {{"id", "NULL"}})}));
  EXPECT_EQ(run(), SUCCESS);
  load(persons({1}, {node("TargetAction", {{"id", "Wink"}})}));
  EXPECT_EQ(run(), FAILURE);
  EXPECT_THAT(world.log.errors, ElementsAre(R"(node "TargetAction" (TargetAction): unkown action id Wink)"));
  // An unknown action is logged and not passed to the detector, so the two earlier entries remain
  // the whole list.
  EXPECT_EQ(detector.activated.size(), 2U);
}

TEST_F(Nodes, VolumeConditionsReadTheLiveAndTheCachedVolume) {
  const auto reaches = [&](const char* name, double volume) {
    load(node(name, {{"volume", volume}}));
    return run() == SUCCESS;
  };
  speaker.volume = 0.5;
  EXPECT_TRUE(reaches("VolumeAction", 0.5));
  // The volume has to reach the given value; equal is enough.
  EXPECT_FALSE(reaches("VolumeAction", 0.51));
  EXPECT_FALSE(reaches("VolumeActionCached", 0.5));
  // Stores the current 0.5 for the cached condition, which must then ignore the drop to 0.
  soundplayer::ResetVolume(world.context);
  speaker.volume = 0;
  EXPECT_TRUE(reaches("VolumeActionCached", 0.5));
}

TEST_F(Nodes, ParticleActionsReachEveryEmitter) {
  loadContent();
  const auto all = [&](auto holds) { return std::ranges::all_of(particles(), holds); };
  EXPECT_EQ(runInScope(node("ParticleUpdate")), RUNNING);
  EXPECT_TRUE(all([](auto* node) { return node->emitter->count() > 0; }));
  runInScope(node("ParticleReset"));
  EXPECT_TRUE(all([](auto* node) { return node->emitter->count() == 0; }));
  runInScope(node("ParticleHide"));
  EXPECT_TRUE(all([](auto* node) { return !node->isshow; }));
  runInScope(node("ParticleShow"));
  EXPECT_TRUE(all([](auto* node) { return node->isshow; }));
}

TEST_F(Nodes, TheVolumeDrivesAParameterThroughASortedCurve) {
  loadContent();
  const auto music = [&](const char* name, double volume) {
    speaker.volume = volume;
    // Every key but paramname is a point of volume and value, whatever its name. Sorted by volume
    // they are (0, -1), (0.5, 1) and (1, 3), so 0.25 gives 0 and 0.75 gives 2. Outside the curve
    // the nearest end holds.
    runInScope(node("ParticleParamMusic",
                    {{"paramname", name}, {"curve1", "1,3"}, {"curve2", "0,-1"}, {"my curve", "0.5,1"}}));
  };
  dorviknode::ParticleNode& emitter = *particles().back();
  for (const auto& [volume, value] : {std::pair(-0.1, -1), {0.25, 0}, {0.5, 1}, {0.75, 2}, {1, 3}, {2, 3}}) {
    music("OFFSETY", volume);
    EXPECT_THAT(emitter.globaloffset, IsAt(0, value, 0)) << volume;
  }
  music("SCALEZ", 0.75);
  // Without curve points the parameter keeps its value, so x stays at 1.
  runInScope(node("ParticleParamMusic", {{"paramname", "SCALEX"}}));
  EXPECT_THAT(emitter.globalscale, IsAt(1, 1, 2));

  const float& multiplier = (*emitter.particlemodifier)[engine::ParticleParam::Scale].multiplier;
  music("Scale", 0.75);
  EXPECT_EQ(multiplier, 2);
  // The reference still points at the live value, so it shows the reset without being fetched
  // again.
  runInScope(node("ParticleParamReset", {{"paramname", "Scale"}}));
  EXPECT_EQ(multiplier, 1);
}

TEST_F(Nodes, ParticlesFollowTheHandsMotionWithinTheRange) {
  const Branch follow = node("ParticlePositionManipulate", {{"Scale", "1,2,0.5"}, {"Range", "0.5,0.5,0.5"}});
  load(persons({1},
               {sparks({{"Selector", json::object(), {node("TargetAction", {{"id", "Palm"}}), follow}}})}));
  const auto offsetAfter = [&](Actions actions) {
    detector.actions = {std::move(actions)};
    run();
    return particles()[0]->globaloffset;
  };
  // The box grows from 0.4 to 0.8 of the relative scale on both sides. Half the growth of its
  // diagonal, by the third Scale number, moves the particles in depth.
  const double grown = 0.5 * std::hypot(0.4, 0.4);
  EXPECT_THAT(offsetAfter({}), IsAt(0, 0, 0));
  // The first sight of the hand only sets the point from which motion is measured.
  EXPECT_THAT(offsetAfter({gesture(triggerType::Palm, {20, 50})}), IsAt(0, 0, 0));
  // The centre moves from (-0.6, 0) to (-0.4, 0.1). Multiplied by 1 and 2, that gives 0.2 both
  // ways.
  EXPECT_THAT(offsetAfter({gesture(triggerType::Palm, {30, 45}, 20)}), IsAt(0.2, 0.2, grown));
  EXPECT_THAT(offsetAfter({}), IsAt(0.2, 0.2, grown));
  // Motion is measured from where the hand was last seen, even after a frame without it. Across it
  // would come to 1.4, which the range cuts to 0.5.
  EXPECT_THAT(offsetAfter({gesture(triggerType::Palm, {90, 95})}), IsAt(0.5, -0.5, 0));
  // The move of -0.1 counts from the limited 0.5 and not from 1.4, so turning back takes effect at
  // once.
  EXPECT_THAT(offsetAfter({gesture(triggerType::Palm, {85, 95})}), IsAt(0.4, -0.5, 0));
}

}  // namespace
}  // namespace kelsa::test
