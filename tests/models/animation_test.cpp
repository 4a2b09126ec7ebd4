/*
 * Plays, retargets and solves the poses of small jointed models, then checks joint positions or
 * the pixels of a drawn picture. The usual subject is the fixture's bar, whose elbow bends a
 * quarter turn in frames 0 to 30, so expected places follow from a circle round the elbow. Tests
 * patch a JSON configuration, and build() writes and loads it. UpdateAnimation() or Reset() sets
 * the pose and draw() pictures it, so colorAt() has to come last.
 */
#include "tests/models/model_fixture.h"

namespace kelsa::test {
namespace {

using namespace dorviknode;
using namespace engine;
using enum AnimationState;
using testing::HasSubstr;

class AnimationTest : public ModelTest {
 protected:
  static Vec3 hand(const ModelNode& node) { return node.GetJoint("hand")->GetWorldPosition(); }

  /// Where the hand of `limb()` is in that frame.
  static Vec3 handInFrame(float frame) {
    // The hand circles the elbow at (1, 0) with radius 1: frame 0 gives (2, 0), frame 15 about
    // (1.71, 0.71) and frame 30 (1, 1). A negative frame gives the same bend downwards.
    return {1 + std::cos(kQuarterTurn * frame / 30), std::sin(kQuarterTurn * frame / 30), 0};
  }

  // The two vectors bound the elbow's turn about each axis, in radians. ASSERT_TRUE returns from
  // this helper alone, so a caller runs on after a failure here.
  void declareArm(Vec3 elbow_lower, Vec3 elbow_upper) {
    ASSERT_TRUE(model.CreateJoint("shoulder", Vec3(-3), Vec3(3)) &&
                model.CreateJoint("elbow", elbow_lower, elbow_upper) && model.CreateEffector("hand") &&
                model.SetRootJoint("shoulder") && model.LinkJoints("shoulder", "elbow") &&
                model.LinkJoints("elbow", "hand"));
    model.BuildKinematics();
  }
};

TEST_F(AnimationTest, BendsALimbWithEitherKindOfSkinning) {
  ModelFile thick = limb();
  for (MeshVertex& vertex : thick.vertices) vertex.position.y *= 4;
  // With hasscale the bones blend as matrices, without it as dual quaternions. The vertex at (1,
  // -0.8) belongs half to each bone: matrices average (1, -0.8) and (1.8, 0) to (1.4, -0.4), while
  // dual quaternions turn it by 45 degrees to about (1.57, -0.57). The point (1.48, -0.48) lies
  // between the two.
  for (const bool hasscale : {true, false}) {
    ModelNode node(world.context);
    ASSERT_TRUE(build(node, limbConfig(thick, hasscale))) << errors();
    draw();
    EXPECT_EQ(colorAt(1.9F, 0), kWhite);
    EXPECT_EQ(colorAt(1, 0.9F), kBlack);
    node.Reset(30);
    draw();
    EXPECT_EQ(colorAt(1.9F, 0), kBlack);
    EXPECT_EQ(colorAt(1, 0.9F), kWhite);
    // Blended matrices pull the outside of the elbow in; dual quaternions keep it round.
    EXPECT_EQ(colorAt(1.48F, -0.48F), hasscale ? kBlack : kWhite);
  }
}

TEST_F(AnimationTest, AnOutlineFollowsEitherKindOfSkin) {
  ModelFile ball = limb();
  ball.vertices.clear();
  ball.indices.clear();
  modelling::addShape(ball, modelling::ellipsoid({3, 0, 0}, Vec3(0.5F)), {16, 8});
  // Bone 1 is the elbow's. The ball's centre at (3, 0) is 2 units from the elbow, so the quarter
  // turn takes it to (1, 2).
  for (MeshVertex& vertex : ball.vertices) vertex.bones.x = 1;
  json config = limbConfig(ball);
  // merge_patch merges objects but replaces anything else, so the list takes the place of the
  // version-2 animation object. Version 3 reads hasscale from skeleton.scale, which the loop fills
  // in.
  config.merge_patch(json::parse(R"({"version": 3,
      "skeleton": {"animation": [{"name": "limb.mesh", "framecount": 31}], "originalani": {"original": ""}},
      "outline": {"material": "comm:documents/material/nl_4bmatrixoutline.material",
                  "color": [1, 0, 0, 1], "width": 0.3}})"));
  for (const bool hasscale : {true, false}) {
    config["skeleton"]["scale"]["hasscale"] = hasscale;
    ModelNode node(world.context);
    ASSERT_TRUE(build(node, config)) << errors();
    node.Reset(30);
    draw();
    EXPECT_EQ(colorAt(1, 2), kWhite);
    // 0.65 above the centre is outside the ball's radius of 0.5, but inside 0.5 + 0.3 with the
    // outline.
    EXPECT_EQ(colorAt(1, 2.65F), kRed);
  }
}

TEST_F(AnimationTest, ScaleKeysCountOnlyWithHasScale) {
  ModelFile file = limb();
  // One key scales the shoulder, and with it the bar, from a length of 2 to 3, so the point at 2.8
  // is covered just when the key counts.
  file.tracks = {{.joint = 0, .property = JointTrack::Property::Scale, .times = {0}, .values = {Vec4(1.5F)}}};
  for (const bool hasscale : {true, false}) {
    ModelNode node(world.context);
    ASSERT_TRUE(build(node, limbConfig(file, hasscale)));
    draw();
    EXPECT_EQ(colorAt(2.8F, 0), hasscale ? kWhite : kBlack);
  }
}

TEST_F(AnimationTest, PlaysLoopsAndStopsWithinItsInterval) {
  ASSERT_TRUE(build(model, limbConfig()));
  EXPECT_EQ(model.GetFrameCount(), 31);
  EXPECT_EQ(model.UpdateAnimation(0.5), AS_PLAYING);
  EXPECT_THAT(hand(model), IsAt(handInFrame(15)));
  model.Stop();
  EXPECT_EQ(model.UpdateAnimation(0.2), AS_STOP);
  // Play() goes on from frame 15, where Stop() left it: 14 steps reach frame 29, and one more
  // reaches 30, the last of 31.
  model.Play();
  for (int i = 0; i < 14; ++i) EXPECT_EQ(model.UpdateAnimation(1.0F / 30), AS_PLAYING);
  EXPECT_EQ(model.UpdateAnimation(1.0 / 30), AS_DONE);
  EXPECT_THAT(hand(model), IsAt(handInFrame(30)));

  model.SetAnimationInterval(10, 20);
  model.SetLoop(true);
  model.Play();
  // 0.4 seconds are 12 frames, 2 more than the interval's span of 10, so the loop comes to 10 + 2
  // = 12.
  EXPECT_EQ(model.UpdateAnimation(0.4), AS_PLAYING);
  EXPECT_THAT(hand(model), IsAt(handInFrame(12)));
  model.Reset();
  EXPECT_THAT(hand(model), IsAt(handInFrame(10)));

  // Both ends are clamped to frames 0 to 30, and the start may not pass the end, so {3, -1}
  // becomes {0, 0}.
  for (const auto& [given, taken] : {std::pair<FrameInterval, FrameInterval>{{-5, 1000}, {0, 30}},
                                     {{50, 60}, {30, 30}},
                                     {{3, -1}, {0, 0}}}) {
    model.SetAnimationInterval(given.from, given.to);
    EXPECT_EQ(model.GetSkinNode()->skeleton->interval(), taken);
    // Looping is still on, so even an interval without length keeps playing. A NaN step must not
    // get into the pose.
    EXPECT_EQ(model.UpdateAnimation(NAN), AS_PLAYING);
    EXPECT_TRUE(std::isfinite(hand(model).x));
  }
}

TEST_F(AnimationTest, FoldsTheStatesOfMeshesWithTheirOwnSkeletons) {
  const auto animated = [&](const std::string& name, int frames) {
    return mesh(name, limb(),
                {{"skeleton", name}, {"animation", name}, {"framecount", frames}, {"maxbonecnt", 2}});
  };
  ASSERT_TRUE(build(model, {{"meshes", {animated("short", 10), animated("long", 31)}}}));
  EXPECT_EQ(model.GetFrameCount(), 31);
  // The short animation ended in frame 9, after 0.3 seconds, but the long one needs a whole
  // second. A mesh that plays outweighs one that is done, and further down a stopped one does too.
  EXPECT_EQ(model.UpdateAnimation(0.5), AS_PLAYING);
  EXPECT_EQ(model.UpdateAnimation(0.5), AS_DONE);
  model.GetMeshNode("short")->Stop();
  EXPECT_EQ(model.UpdateAnimation(0), AS_STOP);

  const json config = {{"meshes", {animated("short", 10), animated("lost", 10)}}};
  // mesh() wrote this file when the record was made, so it can be removed only after that.
  std::filesystem::remove(folder + "/lost");
  ModelNode broken(world.context);
  EXPECT_FALSE(build(broken, config));
  EXPECT_EQ(broken.UpdateAnimation(0), AS_ERROR);
}

TEST_F(AnimationTest, TheDefaultAnimationOfAListGivesPoseAndFrameCount) {
  ModelFile down = limb();
  down.tracks = {turnTrack(1, -kQuarterTurn)};
  // This name ends in that of the other entry, so a lookup by ending would find the wrong one.
  mesh("slow/up.ani", down);
  mesh("up.ani", limb());
  json config = limbConfig();
  config.merge_patch(json::parse(R"({"version": 3, "skeleton": {"scale": {}, "animation": [
      {"name": "slow/up.ani", "framecount": 16}, {"name": "up.ani", "framecount": 31}]}})"));
  // The second case falls to the first entry of the list. Its 16 frames end in frame 15, with half
  // of the downward turn done.
  for (const auto& [original, frames, last] : {std::tuple{"up.ani", 31, 30.0F}, {"", 16, -15.0F}}) {
    config["skeleton"]["originalani"]["original"] = original;
    ModelNode node(world.context);
    ASSERT_TRUE(build(node, config)) << errors();
    EXPECT_EQ(node.GetFrameCount(), frames);
    EXPECT_EQ(node.UpdateAnimation(5), AS_DONE);
    EXPECT_THAT(hand(node), IsAt(handInFrame(last)));
  }
  config["skeleton"]["originalani"]["original"] = "run.ani";
  EXPECT_FALSE(build(model, config));
  EXPECT_THAT(errors(), HasSubstr("skeleton.originalani.original names no entry"));
}

TEST_F(AnimationTest, JointsCarryNodesAndMoveTheSkin) {
  ASSERT_TRUE(build(model, limbConfig()));
  EXPECT_THAT(model.GetJointNames(), testing::ElementsAre("shoulder", "elbow", "hand"));
  EXPECT_THAT(model.GetBoneRoots(), testing::ElementsAre("shoulder"));
  EXPECT_EQ(model.GetJoint("knee"), nullptr);
  EXPECT_THAT(world.log.errors, testing::ElementsAre("unkown joint with name 'knee'"));

  TransNode ring(world.context);
  model.GetSkinNode()->AttachNodeToJoint("hand", ring);
  model.SetLocalPosition(-2, 0, 0);
  model.Reset(30);
  model.GetJoint("shoulder")->SetLocalPosition(0, -2, 0);
  // The hand's (1, 1) in frame 30, moved by the model's (-2, 0) and the shoulder's (0, -2), gives
  // (-1, -1). Ring and skin follow the joint without another update.
  EXPECT_THAT(ring.GetWorldPosition(), IsAt(Vec3(-1, -1, 0)));
  draw();
  EXPECT_EQ(colorAt(-1, -1.2F), kWhite);
}

TEST_F(AnimationTest, RetargetsByNameAcrossSizesAndJointAxes) {
  // Twice as long, under a root that is turned over: its turn about its own -z is the world's +z.
  ModelFile other = limb(2);
  // A half turn about x. The new root shifts the other joints by one, so both tracks below move
  // the shoulder.
  other.joints.insert(other.joints.begin(), {"root", -1, {.rotation = Quat(0, 1, 0, 0)}});
  for (int joint = 1; joint < 4; ++joint) other.joints[joint].parent = joint - 1;
  other.tracks = {turnTrack(1, -kQuarterTurn), {1, JointTrack::Property::Position, {}, {0}, {{0, 2, 0, 0}}}};
  other.vertices.clear();
  const std::string other_folder = world.root.path() / "other";
  modelling::writeGltf(other, other_folder + "/a");
  modelling::writeConfig(
      json::parse(R"({"skeleton": {"name": "a", "animation": {"name": "a", "framecount": 40}}})"),
      other_folder);

  ASSERT_TRUE(build(model, limbConfig(), other_folder)) << errors();
  EXPECT_EQ(model.GetFrameCount(), 40);
  auto follower = std::make_unique<ModelNode>(world.context);
  mesh("long", limb(3));
  ASSERT_TRUE(
      build(*follower, {{"version", 2}, {"skeleton", {{"name", "long"}}}, {"meshes", json::array()}}));
  model.AddRetarget(*follower);
  model.UpdateAnimation(1);
  // The shoulder's 2 in the turned root is -2 in the world, and -1 on this arm of half the length.
  // From there the arm points straight up to (0, 1). The follower is three times as long: from (0,
  // -3) to (0, 3).
  EXPECT_THAT(hand(model), IsAt(Vec3(0, 1, 0)));
  EXPECT_THAT(hand(*follower), IsAt(Vec3(0, 3, 0)));
  // The model has to let go of a follower that is destroyed before it.
  follower.reset();
  EXPECT_EQ(model.UpdateAnimation(1), AS_DONE);
}

TEST_F(AnimationTest, ASkeletonThatDoesNotFitFailsTheModel) {
  ModelFile stranger = limb();
  stranger.joints[1].name = "knee";
  mesh("stranger", stranger);
  // 36 cells in a row have 37 * 2 = 74 vertices, one for each extra bone.
  ModelFile crowd = plate({{0, 0}, {1, 1}}, {36, 1});
  crowd.joints = limb().joints;
  crowd.tracks = limb().tracks;
  for (int i = 0; i < 74; ++i) {
    crowd.joints.push_back({std::to_string(i)});
    crowd.bones.push_back({3 + i});
    crowd.vertices[i].bones.x = i;
  }
  mesh("crowd", crowd);
  const std::pair<const char*, const char*> cases[] = {
      {R"({"name": "lost"})", "lost: cannot read"},
      {R"({"animation": {"name": "stranger"}})", "stranger: has no key frames for any joint"},
      {R"({"name": "stranger", "animation": null})", "limb.mesh: its skeleton has no joint \"elbow\""}};
  for (const auto& [patch, complaint] : cases) {
    json config = limbConfig();
    config["skeleton"].merge_patch(json::parse(patch));
    ModelNode node(world.context);
    EXPECT_FALSE(build(node, config));
    EXPECT_THAT(world.log.errors.back(), HasSubstr(complaint));
    draw();
  }
  EXPECT_FALSE(build(model, limbConfig(crowd)));
  EXPECT_THAT(world.log.errors.back(), HasSubstr("has 74 bones, but its material has room for 72"));
}

TEST_F(AnimationTest, AnEffectorReachesItsTargetWithinTheLimits) {
  ASSERT_TRUE(build(model, limbConfig()));
  EXPECT_THAT([&] { model.UpdateKinematics(); },
              testing::ThrowsMessage<std::logic_error>(HasSubstr("CreateJoint")));
  model.SetLocalPosition(0, 0, 1);
  declareArm({0, 0, 0}, {0, 0, kQuarterTurn});
  // Each solve starts from the straight arm. The animation has no track that would turn the
  // shoulder back, so that is done by hand.
  const auto reach = [&](Vec3 target) {
    model.Reset();
    model.GetJoint("shoulder")->SetLocalRotation(kNoRotation);
    return model.SetTarget("hand", target) && model.UpdateKinematics();
  };

  // The first lies on the straight arm itself.
  for (const Vec3 target : {Vec3(1.5F, 0, 1), Vec3(0.5F, 1.5F, 1), Vec3(-1, -1, 2), Vec3(0, 0.1F, 2.98F)}) {
    // An elbow between 0 and 90 degrees puts the hand 1.41 to 2 units from the shoulder at (0, 0,
    // 1). These targets are 1.5, 1.58, 1.73 and 1.98 away.
    EXPECT_TRUE(reach(target));
    EXPECT_THAT(hand(model), IsAt(target));
  }
  // Out of reach is a result and not an error: the arm stretches towards the target, and the log
  // stays empty.
  EXPECT_FALSE(reach({0, 9, 1}));
  EXPECT_LT(glm::distance(hand(model), Vec3(0, 2, 1)), 0.05F);
  // Nearer than the elbow can fold.
  EXPECT_FALSE(reach({0, 1, 1}));
  EXPECT_NEAR(glm::angle(model.GetJoint("elbow")->GetLocalRotation()), kQuarterTurn, 1e-3);
  EXPECT_FALSE(reach(Vec3(NAN)));
  EXPECT_TRUE(std::isfinite(hand(model).x));
  EXPECT_THAT(world.log.errors, testing::IsEmpty());

  // Refused and logged: a joint that the skeleton lacks, a link back up the chain, and a target
  // for a joint that is no effector.
  EXPECT_FALSE(model.CreateJoint("knee", {}, {}));
  EXPECT_FALSE(model.LinkJoints("elbow", "shoulder"));
  EXPECT_FALSE(model.SetTarget("elbow", {}));
  EXPECT_EQ(world.log.errors.size(), 3U);
}

}  // namespace
}  // namespace kelsa::test
