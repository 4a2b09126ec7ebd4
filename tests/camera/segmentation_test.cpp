/*
 * Checks when the segment registry sets up, runs and reuses its detections. A code is switched on
 * with SetSegMark, nextFrame initialises and passes on a picture, and a fetch then returns a
 * texture, boxes or points, running the detection if needed. The scripted host records setup calls
 * and counts runs, so the tests can tell a fresh result from a kept one. Order matters: a resize
 * or a failed setup leaves the mask fetches empty until the next frame.
 */
#include "camera/segment/wrappers.h"
#include "tests/support/camera_world.h"

namespace kelsa::test {
namespace {

using enum defined::faceSegType;
using enum defined::detectType;
using testing::ElementsAre;
using testing::EndsWith;
using testing::Pointee;

host::Frame grayImage(IVec2 size) {
  return std::make_shared<engine::TextureStream>(size, engine::PixelFormat::L8, 200);
}

// Serves as both the world and the source of face points, and registers itself as that source, so
// a detection that asks for key points gets the single point (1, 2).
struct Registry : CameraWorld, KeyPointSource {
  explicit Registry(Platform platform = Platform::Android) : CameraWorld(platform) {
    segments.RegisterAllSeg(*this);
  }

  std::vector<Vec2> GetPixelFacekeypointArray() override { return {{1, 2}}; }

  // Initialize is called before every update, as it is the step that retries a failed setup or
  // follows a resize. Points are measured against its 720x1280 size.
  void nextFrame(const host::Frame& frame = grayImage({8, 8})) {
    segments.Initialize(720, 1280);
    segments.Update(frame, 0.1);
  }

  faceseg& segments = services.segments;
};

struct Segmentation : testing::Test, Registry {};

TEST(SegmentationSetup, FollowsThePlatform) {
  Registry phone(Platform::Android);
  Registry desktop(Platform::Windows);
  for (Registry* registry : {&phone, &desktop}) {
    for (const SegCode code : {1, 2, 12}) registry->segments.SetSegMark(code, true);
    registry->nextFrame();
  }
  const auto init_shell = testing::MatchesRegex("init 720x1280 /.*/documents/cnnseg/model/model_float");
  // Codes 1, 2 and 12 are set up as types 1, 8 and 9. Only the first takes a model path, speed and
  // threshold here; on the desktop the other two load a model before their init.
  EXPECT_THAT(phone.script.setup, ElementsAre("device", "type 1", init_shell, "speed 1", "threshold -1",
                                              "type 8", "init 720x1280", "type 9", "init 720x1280"));
  EXPECT_THAT(desktop.script.setup,
              ElementsAre("desktop", "type 1", init_shell, "speed 1", "threshold -1", "type 8",
                          testing::MatchesRegex("model 8 /.*/documents/qmrmodel/"), "init 720x1280", "type 9",
                          testing::StartsWith("model 9 /"), "init 720x1280"));
}

TEST(SegmentationSetup, AHostWithoutServicesOrAnEmptyRegistryGivesNothing) {
  World world;
  struct : KeyPointSource {
    std::vector<Vec2> GetPixelFacekeypointArray() override { return {}; }
  } no_faces;
  faceseg segments(world.context);
  // Nothing is registered yet, so marking a code or adding a judge logs the missing code, while
  // the fetch just returns null.
  segments.SetSegMark(HandClassify, true);
  segments.RegisterSegJudgeFunc(7, {}, {});
  EXPECT_FALSE(segments.GetSegmentMark());
  EXPECT_EQ(segments.GetSegKeypointArray(HandClassify), nullptr);

  segments.RegisterAllSeg(no_faces);
  for (const SegCode code : {1, 2, 9}) segments.SetSegMark(code, true);
  segments.Initialize(8, 8);
  segments.Update(grayImage({8, 8}), 0);
  EXPECT_FALSE(segments.GetSegTexture(1).texture || segments.GetSegTexture(2).texture ||
               segments.GetSegKeypointArray(9));
  // The missing host is reported once, and none of the fetches adds an error of its own.
  EXPECT_THAT(world.log.errors,
              ElementsAre("[SetSegMark] Seg No Found for 12", "[RegisterSegJudgeFunc] Seg No Found for 7",
                          "detection=nil; DetectShell=nil"));
}

TEST_F(Segmentation, TheBodyMaskRunsOnDemandOnceAFrameIntoOneTexture) {
  // With no code switched on, a frame triggers no setup.
  nextFrame();
  EXPECT_THAT(script.setup, testing::IsEmpty());
  segments.SetSegMark(CNNSEG_FULL, true);
  nextFrame(nullptr);
  EXPECT_EQ(script.runs, 0);

  const engine::TexturePtr texture = segments.GetSegTexture(CNNSEG_FULL).texture;  // This run gives nothing.
  EXPECT_EQ(texture->GetSize(), IVec2(128, 226));
  // The update without a picture leaves the earlier 8x8 one in use, and it is analysed at half
  // size.
  EXPECT_EQ(script.analysed->size, IVec2(4, 4));
  script.mask = grayImage({128, 226});
  // The first fetch runs again because the earlier run gave nothing; the next two reuse its mask,
  // which makes two runs in all.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(segments.GetSegTexture(CNNSEG_FULL).texture, texture);
  // The new mask is put into the existing texture, so a texture fetched earlier shows it too.
  EXPECT_EQ(texture->GetSourceStream(), script.mask);
  EXPECT_EQ(script.runs, 2);

  segments.SetSegMark(CNNSEG_FULL, false);
  EXPECT_EQ(segments.GetSegTexture(CNNSEG_FULL).texture, nullptr);
  segments.SetSegMark(CNNSEG_FULL, true);
  // A resize to the size already set rebuilds nothing, hence the same texture below.
  segments.OnResizeView(720, 1280);
  nextFrame();
  EXPECT_EQ(segments.GetSegTexture(CNNSEG_FULL).texture, texture);
}

TEST_F(Segmentation, AFailureOrAResizeIsFollowedByANewInitialisation) {
  for (const SegCode code : {CNNSEG_FULL, CNNSEG_FULL_HAIR}) {
    segments.SetSegMark(code, true);
    // A failed setup gives no texture but is tried again at the next frame.
    script.init_status = 3;
    nextFrame();
    EXPECT_EQ(segments.GetSegTexture(code).texture, nullptr);
    script.init_status = 0;
    nextFrame();
    const engine::TexturePtr first = segments.GetSegTexture(code).texture;
    // A real change of size drops the texture at once, and the next frame makes another one.
    segments.OnResizeView(100, 100);
    EXPECT_EQ(segments.GetSegTexture(code).texture, nullptr);
    nextFrame();
    EXPECT_THAT(segments.GetSegTexture(code).texture, testing::AllOf(testing::NotNull(), testing::Ne(first)));
  }
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(Segmentation, HairComesWithRelativeBoxes) {
  segments.SetSegMark(CNNSEG_FULL_HAIR, true);
  segments.Initialize(720, 1280);
  const SegMask before = segments.GetSegTextureAndBox(CNNSEG_FULL_HAIR);
  // Before any picture has come there is a 32x1 texture with an empty list of boxes, which is not
  // the same as the missing list after a run without a result.
  EXPECT_EQ(before.texture->GetSize(), IVec2(32, 1));
  EXPECT_THAT(before.boxes, testing::Optional(testing::IsEmpty()));

  nextFrame();
  EXPECT_FALSE(segments.GetSegTextureAndBox(CNNSEG_FULL_HAIR).boxes);
  script.mask = grayImage({256, 256});
  // Boxes come as corner and size in the 256x256 mask: x runs from 64 to 192, so -0.5 to 0.5, and
  // y from 32 to 160, so 0.75 down to -0.25. The third entry has no partner and is dropped with an
  // error.
  script.result = {{64, 32}, {128, 128}, {1, 1}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_THAT(segments.GetSegTexture(CNNSEG_FULL_HAIR).boxes,
                testing::Optional(ElementsAre(Rect{{-0.5, -0.25}, {0.5, 0.75}})));
  }
  EXPECT_EQ(before.texture->GetSourceStream(), script.mask);
  EXPECT_EQ(script.runs, 2);
  EXPECT_THAT(script.given_key_points, ElementsAre(Vec2(1, 2)));
  EXPECT_THAT(log.errors, ElementsAre(EndsWith("the last is dropped")));
}

TEST_F(Segmentation, PointsAreRelativeAndDetectedAtEveryFetchButHandsOnlyOnce) {
  segments.SetSegMark(IrisDetection, true);
  script.init_status = 4;
  nextFrame();
  EXPECT_THAT(log.errors, ElementsAre("detection:Init fail r=4"));
  script.init_status = 0;
  segments.SetSegMark(HandClassify, true);
  nextFrame();
  // With 720x1280, (360, 640) is the centre and (0, 0) the top left corner. After the resize to
  // twice that size the same pixel is (-0.5, 0.5). Hand entries are returned as they came, since
  // they are not all coordinates.
  script.result = {{360, 640}, {0, 0}};
  EXPECT_THAT(segments.GetSegKeypointArray(IrisDetection), Pointee(ElementsAre(Vec2(0, 0), Vec2(-1, 1))));
  segments.OnResizeView(1440, 2560);
  EXPECT_TRUE(log.contains("detectservice (720,1280)->(1440,2560)"));
  EXPECT_EQ(segments.GetSegKeypointArray(IrisDetection)->front(), Vec2(-0.5, 0.5));
  for (int i = 0; i < 2; ++i)
    EXPECT_THAT(segments.GetSegKeypointArray(HandClassify), Pointee(*script.result));
  // Two fetches of the iris made two runs, and two fetches of the hands only one.
  EXPECT_EQ(script.runs, 3);

  // Without a picture the hands keep their last result and a warning is logged.
  nextFrame(nullptr);
  EXPECT_THAT(segments.GetSegKeypointArray(HandClassify), Pointee(*script.result));
  EXPECT_THAT(log.warnings, ElementsAre("detectservice:_Update NO ts"));
}

TEST_F(Segmentation, LivingJudgesAreAskedInOrderUntilOneWantsARun) {
  std::vector<int> asked;
  // Notes the id of each owner asked and wants a run from 3 upwards.
  const auto judge = std::make_shared<SegJudge>(
      [&](void* owner) { return asked.emplace_back(*static_cast<int*>(owner)) >= 3; });
  std::vector<std::shared_ptr<int>> owners;
  for (const int id : {1, 2, 3, 4})
    segments.RegisterSegJudgeFunc(CNNSEG_FULL, owners.emplace_back(std::make_shared<int>(id)), judge);
  // The registry does not keep owners alive, so the judge of a dead one is skipped.
  owners[0].reset();
  segments.SetSegMark(CNNSEG_FULL, true);
  script.mask = grayImage({4, 4});
  nextFrame();
  (void)segments.GetSegTexture(CNNSEG_FULL);
  segments.RunSegment();
  // Owner 2 declines and 3 agrees, so 4 is not asked. Of the two runs, the fetch made one without
  // asking and RunSegment the other.
  EXPECT_THAT(asked, ElementsAre(2, 3));
  EXPECT_EQ(script.runs, 2);

  // Only owner 2 is left alive, and it declines, so the number of runs stays the same.
  owners.resize(2);
  segments.RunSegment();
  EXPECT_EQ(script.runs, 2);
}

}  // namespace
}  // namespace kelsa::test
