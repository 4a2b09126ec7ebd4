/*
 * Checks what the desktop offers in place of a phone's camera and detectors: faces with key
 * points, head angles and expressions, body masks, and pictures or videos as camera frames. Most
 * face tests warp one portrait whose features have known places and map these places the same way,
 * so the points found can be compared with them. A later test runs the chain as the effects use
 * it, from the host frame through the detector to the segments and the screen. The rest covers
 * pixel formats and the sources that can or cannot be opened.
 */
#include <cmath>
#include <optional>

#include "camera/detect/videodecet.h"
#include "desktop/vision/capture.h"
#include "desktop/vision/desktop_vision.h"
#include "desktop/vision/images.h"
#include "framework/nodes/camera_node.h"
#include "tests/support/pixels.h"
#include "tests/support/portrait.h"
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

using namespace desktop;
using engine::TextureStream;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

MATCHER_P2(IsNear, expected, distance, "") {
  *result_listener << "at " << arg.x << ", " << arg.y;
  return glm::distance(Vec2(arg), Vec2(expected)) <= distance;
}

// A picture of that size whose pixels come from `source(pixel)` of the portrait.
host::Frame warpedPortrait(const World& world, IVec2 size, const std::function<Vec2(Vec2)>& source) {
  const TextureStream portrait = engine::readImage(world.engine.files, kPortrait);
  return std::make_shared<TextureStream>(paintImage(size, [&](int x, int y) {
    // The source works backwards, from the new picture to the portrait, so no pixel stays empty.
    // Half is added to ask for the pixel's middle, and places outside the portrait repeat its
    // nearest edge.
    const IVec2 pixel = glm::clamp(IVec2(source(Vec2(x, y) + 0.5F)), IVec2(0), kPortraitSize - 1);
    return pixelAt(portrait, pixel.x, pixel.y);
  }));
}

// Key points and where they are in the portrait.
const std::pair<int, Vec2> kPlaces[] = {
    {74, kPortraitLeftEye}, {104, kPortraitLeftEye}, {77, kPortraitRightEye}, {105, kPortraitRightEye},
    {46, kPortraitNoseTip}, {98, kPortraitTeeth},    {16, kPortraitChin}};

// Few tests, because the model takes a second to load.
TEST(FaceTracker, FindsFacesWhereverTheyAreAndReadsThem) {
  World world;
  FaceTracker tracker(world.log);
  const Vec2 crop(130, 30);
  const auto pair =
      warpedPortrait(world, {400, 200}, [&](Vec2 pixel) { return crop + glm::mod(pixel, 200.0F); });
  const std::vector<KeyPoints> faces = tracker.facesIn(pair, 3);
  ASSERT_EQ(faces.size(), 2U);
  // The limit holds although two faces are there.
  EXPECT_EQ(tracker.facesIn(pair, 1).size(), 1U);
  const KeyPoints& face = faces[0];
  // The cut moves every feature by the crop's corner, so a place in the portrait is found that
  // much further left and up.
  for (const auto& [id, place] : kPlaces) EXPECT_THAT(face[id], IsNear(place - crop, 4)) << id;
  for (std::size_t id = 0; id < face.size(); ++id)
    EXPECT_THAT(faces[1][id], IsNear(face[id] + Vec2(200, 0), 4)) << id;
  EXPECT_LT(glm::length(headAngles(face)), 8);

  EXPECT_THAT(expressions(face), IsEmpty());
  KeyPoints yawning = face;
  // Moves one point of the mouth down by 12 and puts the upper lids on the lower ones. Starting
  // from the real face, which shows no expression, only these changes can cause the two that are
  // found.
  yawning[102].y += 12;
  for (const Eye& eye : kEyes) yawning[eye.top] = yawning[eye.bottom];
  EXPECT_THAT(expressions(yawning), ElementsAre(2, 4));

  // The nose and the ears part when the head turns to the picture's right, or nods.
  for (const auto& [shift, angle] : {std::pair(Vec2(1, 0), 2), {Vec2(0, 1), 0}}) {
    KeyPoints turned = face;
    // The nose goes 4 one way and the ears 10 the other, so they part by 14 pixels.
    turned[46] += 4.0F * shift;
    for (const int ear : {2, 30}) turned[ear] -= 10.0F * shift;
    EXPECT_GT(headAngles(turned)[angle], headAngles(face)[angle] + 10);
  }

  // A close-up that cuts the crown off still shows hair.
  const Vec2 close_crop(130, 56);
  const auto close_up = warpedPortrait(world, {200, 200}, [&](Vec2 pixel) { return close_crop + pixel; });
  const TextureStream hair =
      estimateMask(BodyPart::Hair, *close_up, tracker.facesIn(close_up, 1), {100, 100});
  // The mask has half the size of the 200 pixel picture, so places are halved as well. Above the
  // nose, row 2 must be hair; the nose itself must not.
  const IVec2 nose = (kPortraitNoseTip - close_crop) / 2.0F;
  EXPECT_GT(*hair.at(nose.x, 2), 127);
  EXPECT_EQ(*hair.at(nose.x, nose.y), 0);

  // An empty picture, one of a single row, a long strip and a plain one must give no faces and no
  // failure.
  for (const IVec2 size : {IVec2(0, 0), IVec2(4, 1), IVec2(3000, 41), IVec2(100, 100)}) {
    EXPECT_THAT(tracker.facesIn(std::make_shared<TextureStream>(size, engine::PixelFormat::I420), 3),
                IsEmpty());
  }
}

// Turned counter-clockwise at 1 to 2 times its size, with the nose in the middle and the whole portrait in
// the middle (where twice the size cuts the face off). A face is found with its points on its features or not
// at all, also where the model's own fit no longer reaches; upright enough, it is always found. The roll
// follows the turn.
TEST(FaceTracker, FindsTurnedFacesOnTheirFeaturesOrNotAtAll) {
  World world;
  FaceTracker tracker(world.log);
  struct Placing {
    Vec2 portrait, picture;
    std::vector<float> scales;
  };
  // Where the picture is centred on the portrait's middle, twice the size would push the face over
  // the edge, so that scale is left out.
  const Placing placings[] = {{kPortraitNoseTip, {300, 250}, {1, 1.25F, 1.5F, 2}},
                              {Vec2(256), Vec2(300), {1, 1.25F, 1.5F}}};
  const auto turned = [&](const Placing& placing, float scale, float degrees) -> std::optional<float> {
    const float turn = glm::radians(degrees);
    // Columns come first in glm, so this turns an offset in the picture back to one in the
    // portrait. A rotation's inverse is its transpose, which is why the check below uses that to
    // go the other way.
    const glm::mat2 back(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn));
    const auto faces = tracker.facesIn(
        warpedPortrait(
            world, {600, 600},
            [&](Vec2 pixel) { return placing.portrait + back * (pixel - placing.picture) / scale; }),
        3);
    EXPECT_LE(faces.size(), 1U) << scale << " times, turned by " << degrees;
    // Up to 25 degrees a face is required. Beyond that none may be found, but one that is found
    // must still pass the checks on its points.
    if (std::abs(degrees) <= 25) {
      EXPECT_EQ(faces.size(), 1U) << scale << " times, turned by " << degrees;
    }
    if (faces.empty()) return std::nullopt;
    for (const auto& [id, place] : kPlaces) {
      EXPECT_THAT(faces[0][id],
                  IsNear(placing.picture + scale * glm::transpose(back) * (place - placing.portrait), 8))
          << id << " at " << scale << " times, turned by " << degrees;
    }
    return headAngles(faces[0])[1];
  };
  for (const Placing& placing : placings) {
    for (const float scale : placing.scales) {
      // The steps are closer together around 30 degrees than elsewhere. The results are dropped
      // here because the checks happen inside the call.
      for (const float degrees : std::initializer_list<float>{
               0, 10, -10, 20, -20, 25, -25, 28, -28, 30, -30, 31, -31, 32, -32, -32.5, 35, -35, 40, -40})
        turned(placing, scale, degrees);
    }
  }
  // The portrait's own roll is subtracted below. A face that is not found gives NAN, which is near
  // nothing and so fails the check.
  const float upright = turned(placings[0], 2, 0).value_or(NAN);
  // The error may be 3 percent of the turn, which is 0.6 degrees at 20.
  for (const float degrees : {10.0F, 15.0F, 20.0F, 25.0F, 28.0F})
    EXPECT_NEAR(turned(placings[0], 2, degrees).value_or(NAN) - upright, degrees, 0.03 * degrees);
}

// The portrait in dim light, as a head tilts through 10 degrees in half degrees about the picture's middle:
// the face stays found on its features in every frame. A face whose jaw the dim light blurs was refused in
// some of them, while its points were on its features.
TEST(FaceTracker, KeepsADimFaceThroughASmallTilt) {
  World world;
  FaceTracker tracker(world.log);
  const TextureStream gray = toGray(engine::readImage(world.engine.files, kPortrait));
  const Vec2 middle = Vec2(kPortraitSize) / 2.0F;
  // Blends the four pixels around a place by its distance from them. Turns of half a degree would
  // otherwise move edges in whole pixels and add noise of their own.
  const auto level = [&](Vec2 at) {
    const IVec2 corner(glm::floor(at));
    // The blend also reads the next column and row, so the last ones count as outside and get a
    // middle gray.
    if (glm::any(glm::lessThan(corner, IVec2(0))) ||
        glm::any(glm::greaterThanEqual(corner + 1, kPortraitSize)))
      return 128.0F;
    const Vec2 t = at - Vec2(corner);
    const auto g = [&](int dx, int dy) { return static_cast<float>(*gray.at(corner.x + dx, corner.y + dy)); };
    return glm::mix(glm::mix(g(0, 0), g(1, 0), t.x), glm::mix(g(0, 1), g(1, 1), t.x), t.y);
  };
  for (int step = 0; step <= 20; ++step) {
    const float turn = glm::radians(step / 2.0F);
    const glm::mat2 back(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn));
    const auto frame = std::make_shared<TextureStream>(paintImage(kPortraitSize, [&](int x, int y) {
      // Half is added to turn about pixel middles and taken off again because level counts from
      // pixel corners. At step 0 this gives back the very same pixel, at 0.3 of its brightness:
      // 200 becomes 60.
      const int dim =
          static_cast<int>(std::lround(0.3F * level(middle + back * (Vec2(x, y) + 0.5F - middle) - 0.5F)));
      return Rgba{dim, dim, dim, 255};
    }));
    const std::vector<KeyPoints> faces = tracker.facesIn(frame, 3);
    ASSERT_EQ(faces.size(), 1U) << "turned by " << step / 2.0F;
    for (const auto& [id, place] : kPlaces) {
      EXPECT_THAT(faces[0][id], IsNear(middle + glm::transpose(back) * (place - middle), 8))
          << id << " turned by " << step / 2.0F;
    }
  }
}

TEST(DesktopVision, StandsInForAPhonesHost) {
  using enum defined::detectType;
  using enum defined::faceSegType;
  World world;
  DesktopVision vision(world.engine, kPortrait);
  Context context(world.engine, {.vision = vision.modules()});
  // The screen gets the portrait's size, so the drawn picture can be compared with the file pixel
  // by pixel.
  world.engine.SetResolution(kPortraitSize);
  dorviknode::CameraNode maincamera(context);
  CameraServices services(context);
  services.queue.Initialize(maincamera);
  const auto detector = chooseVideoDetector(services);
  detector->Initialize();
  // Done after Initialize and before the first update, so that the marked segments are computed
  // along with the faces.
  services.segments.RegisterAllSeg(*detector);
  for (const SegCode code : {1, 2, 9}) services.segments.SetSegMark(code, true);
  detector->ActiveActions({defined::triggerType::Palm, defined::triggerType::Blink});

  const auto camera = vision.presentHostFrame().value();
  // The detector is handed the texture of the host's frame; Update then both detects on it and
  // makes it the picture on screen.
  detector->SetTexture(camera.size, camera.id);
  detector->Update(0.1);
  EXPECT_TRUE(drawScreen(world.engine) == engine::readImage(world.engine.files, kPortrait));
  ASSERT_EQ(detector->GetFaces()->size(), 1U);
  EXPECT_THAT(detector->GetPixelFacekeypointArray()[46], IsNear(kPortraitNoseTip, 4));
  const std::vector<Vec2> iris = *services.segments.GetSegKeypointArray(IrisDetection);
  EXPECT_THAT(toPixels(RelativePoint(iris.at(5)), kPortraitSize).vec(), IsNear(kPortraitRightEye, 2));

  const auto covered = [&](const SegMask& mask) {
    std::vector<bool> places;
    for (const Vec2 place : {kPortraitHair, kPortraitNoseTip, kPortraitChest, kPortraitWall}) {
      // The masks have a quarter of the portrait's side, hence the division by 4. More than half
      // of full strength counts as covered.
      places.push_back(*mask.texture->GetSourceStream()->at(IVec2(place).x / 4, IVec2(place).y / 4) > 127);
    }
    return places;
  };
  // The order is hair, nose, chest, wall: the whole person without the background here, the hair
  // alone below.
  EXPECT_THAT(covered(services.segments.GetSegTexture(CNNSEG_FULL)), ElementsAre(true, true, true, false));
  const SegMask hair = services.segments.GetSegTextureAndBox(CNNSEG_FULL_HAIR);
  EXPECT_THAT(covered(hair), ElementsAre(true, false, false, false));
  ASSERT_EQ(hair.boxes.value().size(), 1U);
  // Boxes are in relative coordinates, so the pixel place is converted before the test.
  EXPECT_TRUE(hair.boxes->front().contains(toRelative(PixelPoint(kPortraitHair), kPortraitSize).vec()));

  // Nothing here finds hands or bodies, and nothing is made up.
  EXPECT_THAT(world.log.errors, ElementsAre("detection:Init fail r=3"));
  // Palm and Blink were asked for above, and the lists must still be there but empty.
  EXPECT_THAT(*detector->GetActions(), testing::Each(IsEmpty()));
  EXPECT_THAT(*detector->GetBodyPoints(), IsEmpty());
}

TEST(Images, OddSizesBecomeI420) {
  const TextureStream red = toI420(solidImage({3, 3}, kRed));
  // Nine bytes of brightness, then the two colour planes. Their size is halved and rounded up, so
  // 3 by 3 gives 2 by 2, four bytes each and 17 in total. 81, 90 and 240 are pure red in the
  // limited video range.
  std::vector<std::uint8_t> expected(9, 81);
  expected.insert(expected.end(), {90, 90, 90, 90, 240, 240, 240, 240});
  EXPECT_EQ(red.bytes, expected);
}

TEST(Capture, AVideoFollowsTheClockAndLoops) {
  World world;
  const auto capture = makeCapture(world.engine, kShortVideo);
  ASSERT_TRUE(capture->Open({64, 64}, 0));
  ASSERT_TRUE(capture->nextFrame());
  // The clock has not moved since the last call, so there is no new frame.
  EXPECT_FALSE(capture->nextFrame());
  // A copy, because the capture goes on to other frames before the comparison.
  const TextureStream first = *capture->frame();
  int frames = 0;
  // The clock moves before the first comparison, or the first frame would match itself at once.
  // The limit of 100 ends the test if the video does not come round; it does after 36 steps of a
  // second.
  do {
    world.clock.advance(1);
    ASSERT_TRUE(capture->nextFrame());
  } while (++frames < 100 && *capture->frame() != first);
  EXPECT_EQ(frames, 36);
}

TEST(Capture, OnlyRealPicturesAndVideosOpen) {
  World world;
  world.root.write("broken.mp4", "not a video");
  world.root.write("notes.txt", std::string(5000, 'a'));
  // A damaged video, a long text, a missing file, a folder and a network address. Each must fail
  // on opening and be named in the latest error.
  for (const std::string source :
       {"root:broken.mp4", "root:notes.txt", "root:missing.png", "root:", "http://localhost/a.mp4"}) {
    EXPECT_FALSE(makeCapture(world.engine, source)->Open({64, 64}, 0));
    EXPECT_THAT(world.log.errors.back(), HasSubstr(source));
  }
  // One pixel wider than the largest texture, which makes 8193 and so a limit of 8192.
  engine::writePng(solidImage({engine::kMaxTextureSide + 1, 1}, kRed), world.root.path() / "wide.png");
  EXPECT_FALSE(makeCapture(world.engine, "root:wide.png")->Open({64, 64}, 0));
  EXPECT_THAT(world.log.errors.back(), HasSubstr("8193 x 1 pixels"));
  // A camera that does not exist gives no frame, and the caller can test for that.
  EXPECT_FALSE(DesktopVision(world.engine, "/dev/video250").presentHostFrame());
}

}  // namespace
}  // namespace kelsa::test
