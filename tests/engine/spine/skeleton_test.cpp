/*
 * Loads a small arm with a hand from JSON and checks its poses, the quads it emits, animation
 * playback and the messages for broken files. Atlas::parse and SkeletonData::parse turn text into
 * shared data, and a Skeleton holds the current pose over it. Animations reach that pose directly
 * through apply at a given time, or through AnimationQueue, whose advance keeps the time and
 * returns a status. Results are read from bone positions and from emit, so the expected numbers
 * can be worked out from the two JSON texts.
 */
#include "engine/spine/skeleton.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/resource_error.h"
#include "engine/spine/animation_queue.h"

namespace kelsa::engine::spine {
namespace {

using enum Status;

// Regions are x, y, width and height in pixels. Divided by the image size they give texture
// coordinates, so open ends at (0.2, 0.2) and fist starts at (0.5, 0.5).
constexpr const char* kAtlas = R"({"image": "arm.png", "size": [100, 50],
  "regions": {"open": [0, 0, 20, 10], "fist": [50, 25, 10, 10], "glove": [20, 0, 40, 20]}})";

// The ring slot names an attachment that only the winter skin has, so by default it draws nothing.
// The animation both is a list of other animations.
constexpr const char* kSkeleton = R"({
  "bones": [{"name": "arm", "position": [100, 0]},
            {"name": "hand", "parent": "arm", "position": [10, 0], "rotation": 90}],
  "slots": [{"name": "hand", "bone": "hand", "attachment": "open"},
            {"name": "ring", "bone": "arm", "attachment": "ring", "color": "#ff000080"}],
  "skins": {"default": {"open": {"position": [5, 0]}, "fist": {}},
            "winter": {"open": {"region": "glove"}, "ring": {"region": "fist"}}},
  "animations": {
    "swing": [{"bones": ["arm"], "rotate": [[0, 0], [1, 180]], "scale": [[0, 1, 1], [0.5, 2, 2]]}],
    "reach": [{"bones": ["hand"], "translate": [[0, 0, 0], [1, 8, 0]]}],
    "both": ["swing", "reach"],
    "grab": [{"slots": ["hand"], "attachment": [[0, "open"], [0.5, "fist"], [2, null]],
              "color": [[0, "#ffffff"], [1, "#00ff0080"], [1.5, "#00ff0000", "step"]]}]}})";

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "at " << arg.x << ", " << arg.y;
  return glm::distance(arg, Vec2(x, y)) < 1e-3F;
}

// Takes the atlas first, whereas parse takes the skeleton first; both are plain text here, so a
// swap would compile. The paths locate the image and name the file in errors.
SkeletonData load(std::string_view atlas, std::string_view skeleton) {
  return SkeletonData::parse(skeleton, "docs:a/arm.skel", Atlas::parse(atlas, "docs:a/arm.atlas"));
}

class SkeletonTest : public testing::Test {
 protected:
  void push(std::string_view name, bool loop = false, float delay = 0) {
    queue.push(skeleton.findAnimation(name), loop, delay);
  }
  Status advance(float seconds) { return queue.advance(seconds, &skeleton); }
  Vec2 hand() const { return skeleton.findBone("hand")->position(); }
  std::vector<Quad> quads() const {
    // Starts with seven stale quads, so a test also sees whether emit drops what was there.
    std::vector<Quad> quads(7);
    skeleton.emit(quads);
    return quads;
  }

  Skeleton skeleton{std::make_shared<SkeletonData>(load(kAtlas, kSkeleton))};
  AnimationQueue queue;
};

TEST_F(SkeletonTest, BindPoseLaysRegionsOutThroughTheBoneTree) {
  EXPECT_EQ(Atlas::parse(kAtlas, "docs:a/arm.atlas").image, "docs:a/arm.png");
  EXPECT_EQ(Atlas::parse(kAtlas, "docs:arm.atlas").image, "docs:arm.png");
  EXPECT_EQ(Atlas::parse(R"({"image": "../all.png", "size": [1, 1], "regions": {}})", "docs:a/b.atlas").image,
            "docs:all.png");
  ASSERT_EQ(quads().size(), 1U);
  // The hand bone is at (110, 0) and turned by 90 degrees, which moves the attachment's offset (5,
  // 0) to (110, 5). The region of 20 x 10 then stands upright, 5 to each side and 10 up and down.
  // The order of corners is top left, bottom left, top right, bottom right before the turn.
  EXPECT_THAT(quads()[0].corners,
              testing::ElementsAre(IsAt(105, -5), IsAt(115, -5), IsAt(105, 15), IsAt(115, 15)));
  EXPECT_THAT(quads()[0].uv.max, IsAt(0.2F, 0.2F));
  EXPECT_EQ(skeleton.findBone("leg"), nullptr);
}

TEST_F(SkeletonTest, KeysMoveChildrenAndFollowTheBonesOwnAxes) {
  skeleton.apply(*skeleton.findAnimation("swing"), 0.5F);
  // Halfway, the arm is turned by 90 degrees and scaled by 2, so the hand's offset (10, 0) becomes
  // (0, 20).
  EXPECT_THAT(hand(), IsAt(100, 20));
  // Needed because reach has no keys for the arm, which would keep the turn and scale of swing.
  skeleton.bindPose();
  skeleton.apply(*skeleton.findAnimation("reach"), 0.25F);
  EXPECT_THAT(hand(), IsAt(110, 2));
  skeleton.apply(*skeleton.findAnimation("both"), 0.5F);
  // Reach moves along the parent's axes and the result passes through the arm: (10, 4) doubled is
  // (20, 8), turned (-8, 20), plus 100. Keys replace the offset of the previous apply; adding up
  // would give 88.
  EXPECT_THAT(hand(), IsAt(92, 20));
}

TEST_F(SkeletonTest, SlotsSwapAttachmentsAndFadeOutOfTheDrawList) {
  push("grab");
  advance(0.25F);
  EXPECT_THAT(quads().at(0).uv.min, IsAt(0, 0));
  EXPECT_FLOAT_EQ(quads().at(0).color.r, 0.75F);
  // At 1.25 the way to the key at 1.5 is a step, so the colour of the key at 1 still holds with
  // its alpha of 128 / 255. At 1.5 alpha reaches 0 and the quad is left out altogether.
  advance(1);
  EXPECT_THAT(quads().at(0).uv.min, IsAt(0.5F, 0.5F));
  EXPECT_NEAR(quads().at(0).color.a, 0.5F, 0.01F);
  advance(0.25F);
  EXPECT_TRUE(quads().empty());
}

TEST_F(SkeletonTest, ASkinReplacesAndAddsAttachmentsAndKeepsTheRest) {
  EXPECT_FALSE(skeleton.setSkin("summer"));
  ASSERT_TRUE(skeleton.setSkin("winter"));
  ASSERT_EQ(quads().size(), 2U);
  EXPECT_THAT(quads()[0].uv.min, IsAt(0.2F, 0));
  skeleton.apply(*skeleton.findAnimation("grab"), 0.5F);
  // Winter has no fist of its own, so the default skin's is used.
  EXPECT_THAT(quads()[0].uv.min, IsAt(0.5F, 0.5F));
}

// An ended animation stays on its last key and goes on returning END. The 9 idle seconds are not
// charged to the next one, which starts from the bind pose. Clearing the queue leaves the pose as
// it is. A name that is not found gives an entry that ends at once.
TEST_F(SkeletonTest, TheEndHoldsUntilTheQueueChanges) {
  EXPECT_EQ(advance(1), SP_ANIMATION_NONE);
  push("reach");
  EXPECT_EQ(advance(0.75F), SP_ANIMATION_PLAYING);
  EXPECT_EQ(advance(0.25F), SP_ANIMATION_END);
  EXPECT_EQ(advance(9), SP_ANIMATION_END);
  EXPECT_THAT(hand(), IsAt(110, 8));

  push("swing");
  EXPECT_EQ(advance(0.5F), SP_ANIMATION_PLAYING);
  EXPECT_THAT(hand(), IsAt(100, 20)) << "starts at its beginning, without the reach";
  queue.clear();
  EXPECT_EQ(advance(1), SP_ANIMATION_NONE);
  EXPECT_THAT(hand(), IsAt(100, 20));

  push("missing");
  EXPECT_EQ(advance(0), SP_ANIMATION_END);
}

TEST_F(SkeletonTest, ALoopRunsUntilItsRoundEndsWithAnotherWaiting) {
  push("reach", true, 1);
  advance(0.5F);
  EXPECT_THAT(hand(), IsAt(110, 0));
  // 8.25 seconds less the delay of 1 leave 7.25, a quarter into the eighth round.
  EXPECT_EQ(advance(7.75F), SP_ANIMATION_PLAYING);
  EXPECT_THAT(hand(), IsAt(110, 2));

  push("swing", false, 0.5F);
  // The round needs 0.75 to finish and the remaining 0.25 goes into the delay of 0.5. The next
  // call uses up the other 0.25 and plays swing to 0.5.
  advance(1);
  EXPECT_THAT(hand(), IsAt(110, 8)) << "rests on the last key during the delay";
  advance(0.75F);
  EXPECT_THAT(hand(), IsAt(100, 20));
  EXPECT_EQ(advance(0.5F), SP_ANIMATION_END);
}

// The easing of a key shapes the way towards it, from the key before. Time 4 is 3 / 4 of the way
// from 1 to 5: in gives 0.75 squared, out gives 1 - 0.25 squared, and back runs past the target
// before returning. Before the first key its value holds.
TEST(Easing, ShapesTheWayBetweenKeys) {
  const std::pair<const char*, float> at_three_quarters[] = {{"linear", 0.75F},  {"step", 0},
                                                             {"in", 0.5625F},    {"out", 0.9375F},
                                                             {"in_out", 0.844F}, {"back", 1.064F}};
  for (const auto& [name, share] : at_three_quarters) {
    const Timeline line{{}, 0, {{1, Vec4(10), nullptr}, {5, Vec4(11), findEasing(name)}}};
    EXPECT_EQ(line.sample(0).x, 10) << name;
    EXPECT_NEAR(line.sample(4).x, 10 + share, 1e-3F) << name;
    EXPECT_EQ(line.sample(5).x, 11) << name;
  }
}

// Each case changes one value in an otherwise valid pair of files. A parent must be listed before
// its child, so hand is still unknown at bones[0], although it exists further down.
TEST(SkeletonFiles, ErrorsNameTheFileAndTheKey) {
  const struct {
    const char* pointer;
    const char* value;
    const char* error;
  } cases[] = {
      {"/atlas", "{}", "arm.atlas: the file has no \"image\""},
      {"/atlas/regions/open", "[90, 0, 20, 10]", "arm.atlas: regions.open leaves the image"},
      {"/atlas/regions/open", "[0, 0, 0, 10]", "regions.open is empty"},
      {"/skel/bones/0/parent", "\"hand\"", "arm.skel: bones[0].parent names the unknown bone \"hand\""},
      {"/skel/bones/1/name", "\"arm\"", "bones[1].name repeats the bone \"arm\""},
      {"/skel/bones/1/position", "[1e300, 0]", "bones[1].position[0] is out of range"},
      {"/skel/slots/1/color", "\"#12345g\"", "slots[1].color is not a colour"},
      {"/skel/slots/0/attachment", "\"claw\"", "unknown attachment \"claw\""},
      {"/skel/skins", "{}", "skins has no \"default\""},
      {"/skel/skins/winter/hat", "{}", "skins.winter.hat needs the atlas region \"hat\""},
      {"/skel/animations/both/0", "\"both\"", "animations.both[0] is not an object"},
      {"/skel/animations/swing/0/spin", "[[0, 0]]", "animations.swing[0].spin is not a channel"},
      {"/skel/animations/swing/0/color", "[[0, \"#ffffff\"]]", "animations.swing[0] has no \"slots\""},
      {"/skel/animations/swing/0/rotate", "[]", "rotate has no keys"},
      {"/skel/animations/swing/0/rotate", "[[1, 0], [0, 0]]", "rotate[1] goes back in time"},
      {"/skel/animations/swing/0/rotate", "[[0, 0, \"wobble\"]]", "rotate[0][2] is not an easing"},
      {"/skel/animations/swing/0/scale", "[[0, 1]]", "scale[0] needs at least 3 values"},
  };
  using nlohmann::json;
  for (const auto& [pointer, value, error] : cases) {
    json files = {{"atlas", json::parse(kAtlas)}, {"skel", json::parse(kSkeleton)}};
    // Indexing with a pointer creates a missing key, so the same line can replace a value or add
    // one such as hat or spin.
    files[json::json_pointer(pointer)] = json::parse(value);
    EXPECT_THAT([&] { load(files["atlas"].dump(), files["skel"].dump()); },
                testing::ThrowsMessage<ResourceError>(testing::HasSubstr(error)));
  }
  EXPECT_THAT([] { load(kAtlas, "{"); },
              testing::ThrowsMessage<ResourceError>(testing::HasSubstr("arm.skel: not JSON")));
}

}  // namespace
}  // namespace kelsa::engine::spine
