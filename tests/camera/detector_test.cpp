/*
 * Drives the detectors with pictures, faces, motion numbers and annotation files supplied by the
 * test world, then checks what they report and what they draw. Input is set on script or written
 * under world.root, Update moves the detector on, and results are read back through GetFaces,
 * GetActions, isAction, the log and screenAt. The phone detector is fed flat number arrays from
 * the host. The desktop ones read a camera or numbered pictures with text files, whose loads
 * arrive only in settle(), so play() wraps Update with it. Expected positions are relative: the
 * origin is the centre of the frame, x and y run from -1 to 1, and y points up.
 */
#include "camera/detect/android_detector.h"
#include "camera/detect/body_replay_detector.h"
#include "camera/detect/camera_detector.h"
#include "camera/detect/face_replay_detector.h"
#include "camera/detect/replay_detector.h"
#include "camera/detect/videodecet.h"
#include "tests/support/camera_world.h"

namespace kelsa::test {
namespace {

using enum defined::triggerType;
using Numbers = std::vector<double>;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pointee;

// Gives one inner list per person, empty where a person has no action, so tests can compare both
// count and order. GetActions() is dereferenced unchecked and must not be null here.
std::vector<std::vector<int>> codesOf(const basedetect& detector) {
  std::vector<std::vector<int>> codes;
  for (const Actions& person : *detector.GetActions()) {
    codes.emplace_back();
    for (const actioninfo& action : person) codes.back().push_back(static_cast<int>(action.GetActionID()));
  }
  return codes;
}

using Codes = std::vector<std::vector<int>>;

// The callback refers to count, so the integer must outlive it. Whoever holds the returned pointer
// decides how long the callback lives, and the tests use that to see which detectors keep a
// callback alive themselves.
basedetect::NewframeCallback counter(int& count) {
  return std::make_shared<std::function<void()>>([&count] { ++count; });
}

std::string repeat(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

// The two spaces do not mix, not even through a cast; only toRelative and toPixels cross, with a frame size.
template <class A, class B>
concept Subtracts = requires(A a, B b) {
  a - b;
};
// is_constructible also covers explicit conversion, which is what rules out a cast between the two
// spaces.
static_assert(!std::is_constructible_v<RelativePoint, PixelPoint> &&
              !std::is_constructible_v<PixelPoint, RelativePoint>);
// Only implicit conversion from a bare Vec2 is ruled out; this says nothing about explicit
// construction.
static_assert(!std::is_convertible_v<Vec2, RelativePoint> && !std::is_convertible_v<Vec2, PixelPoint>);
static_assert(!std::is_constructible_v<RelativeRect, PixelRect>);
// The second half shows that the concept can hold at all; without it a concept that is always
// false would pass.
static_assert(!Subtracts<PixelPoint, RelativePoint> && Subtracts<PixelPoint, PixelPoint>);
static_assert(!std::equality_comparable_with<PixelPoint, RelativePoint>);

// In a 400x800 frame pixel (100, 200) becomes x = 100 / 400 * 2 - 1 = -0.5 and y = 1 - 200 / 800 *
// 2 = 0.5. Rectangles list left, top, right, bottom. A second record with another size shows that
// the size belongs to the record and is not shared.
TEST(Records, EachFaceConvertsWithItsOwnFrameSize) {
  faceinfo face({400, 800});
  const faceinfo later({720, 1280});
  for (int i = 0; i < 3; ++i) face.PushKeypoint(100, 200);
  face.PushRect(100, 200, 300, 400);
  EXPECT_EQ(face.GetRect(), (RelativeRect{-0.5, 0.5, 0.5, 0}));
  EXPECT_EQ(face.toAbsoluteCoordinates({-0.5, 0.5}), PixelPoint(100, 200));
  EXPECT_EQ(later.toAbsoluteCoordinates({0, 0}), PixelPoint(360, 640));

  // Two new points over three old ones replace indices 0 and 1 and leave index 2 as it was. An
  // index off either end gives an empty result.
  face.UpdateKeypoints(std::vector<RelativePoint>(2, {1, 1}));
  EXPECT_EQ(face.GetKeypoint(1), RelativePoint(1, 1));
  EXPECT_EQ(face.GetKeypoint(2), RelativePoint(-0.5, 0.5));
  EXPECT_FALSE(face.GetKeypoint(3) || face.GetKeypoint(-1));
  // The pixel array still holds the pushed value although the relative point 0 has been updated.
  EXPECT_EQ(face.GetPixelKeypointArray()[0], PixelPoint(100, 200));
}

TEST(PlatformChoice, TheDesktopFallsBackFromTheCameraToReplay) {
  const auto chosen = [](Platform platform, bool camera_opens) -> std::type_index {
    CameraWorld camera(platform);
    // The desktop camera counts as openable once the script has a frame to give.
    if (camera_opens) camera.script.frame = std::make_shared<engine::TextureStream>(solidImage({2, 2}, kRed));
    const auto detector = chooseVideoDetector(camera.services);
    EXPECT_EQ(camera.log.contains("fail to open the camera!"),
              platform == Platform::Windows && !camera_opens);
    // No detector is mapped to typeid(void), so that the Other platform can be compared like the
    // rest.
    if (!detector) return std::type_index(typeid(void));
    // typeid on a reference to the object yields its dynamic type, whereas typeid on the pointer
    // would name only the declared one.
    const auto& made = *detector;
    return std::type_index(typeid(made));
  };
  EXPECT_EQ(chosen(Platform::Android, true), typeid(androidvideodetect));
  EXPECT_EQ(chosen(Platform::Ios, false), typeid(androidvideodetect));
  EXPECT_EQ(chosen(Platform::Windows, true), typeid(windowsvideodetect_camera));
  EXPECT_EQ(chosen(Platform::Windows, false), typeid(windowsvideodetect_file));
  EXPECT_EQ(chosen(Platform::Other, true), typeid(void));
}

// CameraWorld is a base so that services and the engine exist before host_texture and detector are
// built, and outlive them.
struct AndroidDetector : testing::Test, CameraWorld {
  AndroidDetector() {
    detector.Initialize();
    detector.SetTexture(IVec2(400, 800), host_texture.bind(world.engine.graphics.activate()));
  }

  // One column of two pixels, red above blue, so a picture drawn upside down would show blue in
  // row 0.
  engine::TextureEntity host_texture{std::make_shared<engine::TextureStream>(
      paintImage({1, 2}, [](int, int y) { return y == 0 ? kRed : kBlue; }))};
  androidvideodetect detector{services};
};

TEST_F(AndroidDetector, ShowsTheHostsTextureAndReadsItsFaces) {
  EXPECT_EQ(screenAt(32, 0), kRed);
  detector.SetShow(false);
  EXPECT_THAT(screenAt(32, 0), IsColor(Rgba{128, 128, 128, 255}, 1));

  // A face takes 215 numbers: 106 points of x and y, then three angles. 430 numbers are thus two
  // faces, and the last five are point 105 and the angles of the second.
  script.raw.assign(430, 100);
  std::ranges::copy(Numbers{300, 600, 1, 2, 3}, script.raw.end() - 5);
  script.body.assign(30, 7);
  EXPECT_TRUE(detector.Update(0.1));
  ASSERT_EQ(detector.GetFaces()->size(), 2U);
  EXPECT_EQ(detector.GetFaces()->back().GetKeypoint(105), RelativePoint(0.5, -0.5));
  EXPECT_EQ(detector.GetFaces()->back().GetRotation(), (HeadAngles{1, 2, 3}));
  // Points of successive faces are joined: 106 + 105 = 211 is the last point of the second face.
  // The landmark array is flat and leaves the angles out, so its last index is 2 * 212 - 1 = 423.
  EXPECT_EQ(detector.GetPixelFacekeypointArray().at(211), Vec2(300, 600));
  EXPECT_EQ(detector.GetNewFaceLandMark().at(423), 600);
  // Of 30 body numbers 28 are kept, which is 14 points of x and y.
  EXPECT_THAT(detector.GetBodyPoints(), Pointee(Numbers(28, 7)));
  EXPECT_THAT(log.errors, IsEmpty());

  // 300 numbers hold one face of 215 and 85 left over; the whole face is kept and the rest is
  // reported. Likewise five body numbers give two whole points.
  script.raw.resize(300);
  script.body.resize(5);
  detector.Update(0.1);
  EXPECT_EQ(detector.GetFaces()->size(), 1U);
  EXPECT_EQ(detector.GetBodyPoints()->size(), 4U);
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("the last 85"), HasSubstr("GetKeyPoints: 5 numbers")));
}

TEST_F(AndroidDetector, WithoutASizeOnlyTheLivingCallbacksRun) {
  detector.SetTexture(std::nullopt, 1);
  EXPECT_THAT(log.errors, ElementsAre("empty size or texid"));
  int kept = 0;
  int gone = 0;
  const auto callback = counter(kept);
  const auto removed = counter(gone);
  // One callback is added twice and one is a temporary that dies with this list. A single removal
  // has to silence the first, and the second must not be kept alive by the detector, so gone stays
  // 0.
  for (const auto& each : {removed, callback, counter(gone), removed}) detector.AddNewframeCallback(each);
  detector.RemoveNewframeCallback(removed);
  // Update still reports a new frame and runs callbacks without a size, but faces and actions stay
  // null.
  EXPECT_TRUE(detector.Update(0.1));
  EXPECT_EQ(std::pair(kept, gone), std::pair(1, 0));
  EXPECT_EQ(detector.GetFaces(), nullptr);
  EXPECT_EQ(detector.isAction(Palm), nullptr);
}

TEST_F(AndroidDetector, KeepsTheWholeActionsOfAnyMotionResult) {
  const struct {
    // For each person in turn comes a count, then seven numbers per action, the code first. In the
    // second case 2 is followed by 512 with six zeros and 4 with six zeros, and the final 0 is the
    // next person's count.
    Numbers motion;
    // At least three persons are listed, even for no input; a fourth appears when the numbers
    // reach that far, as in the third case.
    Codes codes;
    // False where an error must be logged. An action cut short is dropped, a negative or NaN count
    // ends the reading, and a huge count is bounded by the numbers present. A code too large for
    // an integer becomes 0.
    bool sound;
  } cases[] = {
      {{}, {{}, {}, {}}, true},
      {{2, 512, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}, {{512, 4}, {}, {}}, true},
      {{0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}, {{}, {}, {}, {2}}, true},
      {{2, 4, 0, 0, 0, 0, 0, 0, 2, 0, 0}, {{4}, {}, {}}, false},
      {{-1, 1, 4, 0, 0, 0, 0, 0, 0}, {{}, {}, {}}, false},
      {{1e300, 1e300, 0, 0, 0, 0, 0, 0}, {{0}, {}, {}}, false},
      {{NAN}, {{}, {}, {}}, false},
  };
  for (const auto& [motion, codes, sound] : cases) {
    log.errors.clear();
    script.motion = motion;
    detector.Update(0.1);
    EXPECT_EQ(codesOf(detector), codes);
    EXPECT_EQ(log.errors.empty(), sound) << testing::PrintToString(motion);
  }
}

TEST_F(AndroidDetector, HandGesturesComeFromTheRegistryAndNotFromTheHost) {
  services.segments.RegisterAllSeg(detector);
  // Only code 4 reaches the host. Palm, 4096, is a bit of the hand mask 1506816 and is left to the
  // segment registry; when nothing else is asked for, the host is not called and a warning is
  // logged.
  detector.ActiveActions({OpenMouth, Palm});
  detector.ActiveActions({Palm});
  EXPECT_EQ(script.activated, Codes{{4}});
  EXPECT_THAT(log.warnings, ElementsAre("ActiveActions actions filter none callback"));
  EXPECT_TRUE(log.contains("value = 4096 hand = 1506816 flag = 4096"));

  script.frame = std::make_shared<engine::TextureStream>(IVec2(4, 8), engine::PixelFormat::I420);
  script.motion = {1, 4, 0, 0, 0, 0, 0, 0};
  // The first entry gives the number of hands, then each hand takes four: person (from 1) and
  // code, corner, size, centre. The second hand's corner (100, 200) and size (200, 200) reach to
  // (300, 400), and centre (200, 300) becomes (0, 0.25) in the 400x800 frame.
  script.result = {{2, 0}, {1, 512}, {0, 0}, {1, 1}, {0, 0}, {2, 4096}, {100, 200}, {200, 200}, {200, 300}};
  detector.Update(0.1);
  // The first person gets the hand's 512 after the host's 4, so both sources end up in one list.
  EXPECT_EQ(codesOf(detector), (Codes{{4, 512}, {4096}, {}}));
  EXPECT_EQ(detector.isAction(Palm)->GetRect(), (RelativeRect{-0.5, 0.5, 0.5, 0}));
  EXPECT_EQ(detector.isAction(Palm)->GetCenter(), RelativePoint(0, 0.25));

  // Two hands need 1 + 2 * 4 = 9 entries. With eight the hand result is dropped as a whole rather
  // than read in part.
  script.result->pop_back();
  detector.Update(0.1);
  EXPECT_EQ(detector.isAction(OK), nullptr);
  // After the reset the same bad result must not be read again, hence a single error over two
  // updates.
  detector.resetDetectFlag();
  detector.Update(0.1);
  EXPECT_THAT(log.errors, ElementsAre("Size Not Match handNums=2 handData=8"));
  EXPECT_FALSE(services.segments.GetSegmentMark());

  // With the hand signal off, Palm goes to the host like other actions. Blink is then missing from
  // the record because the host has no function to take it.
  detector.switchHandSignal(false);
  detector.ActiveActions({Palm});
  script.takes_actions = false;
  detector.ActiveActions({Blink});
  EXPECT_EQ(script.activated, (Codes{{4}, {4096}}));
  EXPECT_EQ(log.warnings.back(), "function wimoapp.AI.ActiveActions not found");
}

struct DesktopDetector : testing::Test, CameraWorld {
  DesktopDetector() : CameraWorld(Platform::Windows) {}

  // Lets the loads arrive, moves on by that many frames, and lets the picture catch up.
  bool play(basedetect& detector, int frames) {
    settle();
    // Replay runs at 30 pictures a second, so frames / 30.0 advances by exactly that many.
    const bool is_new = detector.Update(frames / 30.0);
    settle();
    // A step of zero time takes in what has just loaded without moving on; its result is ignored,
    // so play() reports only the advancing step.
    detector.Update(0);
    return is_new;
  }
};

TEST_F(DesktopDetector, TheCameraGivesFacesActionsAndGreenPoints) {
  script.frame = std::make_shared<engine::TextureStream>(solidImage({32, 32}, kRed));
  // Each scripted face gives a point, angles, a rectangle and action codes, in pixels of the 32x32
  // frame. On the 64x64 screen the points (8, 8) and (24, 24) land at (16, 16) and (48, 48).
  script.faces = {{{8, 8}, {1, 2, 3}, {0, 0, 16, 8}, {2, 4}}, {{24, 24}}};
  windowsvideodetect_camera detector(services);
  // A second call succeeds without opening the camera again.
  ASSERT_TRUE(detector.TryOpenCamera() && detector.TryOpenCamera());
  EXPECT_EQ(script.opens, 1);
  detector.Initialize();
  int frames = 0;
  const auto callback = counter(frames);
  detector.AddNewframeCallback(callback);

  script.frame = std::make_shared<engine::TextureStream>(solidImage({32, 32}, kBlue));
  script.frame_is_new = true;
  EXPECT_TRUE(detector.Update(0.1));
  EXPECT_EQ(codesOf(detector), (Codes{{2, 4}, {}}));
  // The action is centred on the face rectangle: (8, 4) in 32x32 gives (-0.5, 0.75).
  EXPECT_EQ(detector.isAction(OpenMouth)->GetCenter(), RelativePoint(-0.5, 0.75));
  EXPECT_EQ(detector.GetFaces()->front().GetRotation(), (HeadAngles{1, 2, 3}));
  EXPECT_EQ(detector.GetPixelFacekeypointArray().at(106), Vec2(24, 24));
  EXPECT_THAT((std::array{screenAt(16, 16), screenAt(48, 48), screenAt(16, 48)}),
              ElementsAre(kGreen, kGreen, kBlue));

  // Without a new camera frame the old faces stay and the callback is not run, even though the
  // script has changed.
  script.faces.pop_back();
  EXPECT_FALSE(detector.Update(0.1));
  EXPECT_EQ(detector.GetFaces()->size(), 2U);
  EXPECT_EQ(frames, 1);
  script.frame_is_new = true;
  detector.Update(0.1);
  EXPECT_THAT((std::array{screenAt(16, 16), screenAt(48, 48)}), ElementsAre(kGreen, kBlue));
  detector.SetDebugPointShow(false);
  script.frame_is_new = true;
  detector.Update(0.1);
  EXPECT_EQ(screenAt(16, 16), kBlue);

  detector.SetCnnSegMark(true);
  EXPECT_TRUE(services.cnnseg->GetSegmentMark());
}

TEST_F(DesktopDetector, ReplayKeepsEachLineWithItsFrameEvenAfterBadOnes) {
  // A face is 106 points, three angles and a rectangle, 219 numbers in all. Coordinates refer to a
  // 720x1280 picture, so (180, 320) is (-0.5, 0.5) and is drawn at (16, 16).
  const std::string face = repeat(" 180 320", 106) + " 1 2 3  0 0 360 640 ";
  // Eight more numbers follow a face: mouth code, hand rectangle, hand centre and hand code. The
  // -1 values stand for no hand, which makes 227 numbers per face.
  const std::string plain = face + "0 -1 -1 -1 -1 -1 -1 -1";
  world.root.write("point.txt", "1" + face + "4 100 200 300 400 200 300 4096\r\n" +  //
                                    "2" + plain + " 5 5 5\n" +                       // a face and a bit
                                    "2" + plain + " nan" + plain + "\n" +            //
                                    "0\n" +                                          //
                                    "2" + plain + face + "0 0 0 9 9 5 5 0");         // a hand without a code
  writeFrames("f{:02}.png", 1, 6);
  windowsvideodetect_file detector(services);
  detector.Initialize("root:", "f%02d.png", "point.txt");
  // The first update reports a new frame before the annotations have loaded, so there are no faces
  // yet and play(detector, 0) below returns false.
  EXPECT_TRUE(detector.Update(0));
  EXPECT_EQ(detector.GetFaces(), nullptr);

  EXPECT_FALSE(play(detector, 0));
  EXPECT_EQ(codesOf(detector), (Codes{{4, 4096}}));
  EXPECT_EQ(detector.isAction(OpenMouth)->GetCenter(), RelativePoint(-0.5, 0.5));
  // 100 / 720 * 2 - 1 = -0.7222, and the centre's y is 1 - 300 / 1280 * 2 = 0.53125.
  EXPECT_NEAR(detector.isAction(Palm)->GetRect()->left, -0.7222, 1e-4);
  EXPECT_EQ(detector.isAction(Palm)->GetCenter()->y, 0.53125);

  for (int frame = 2; const std::size_t faces : {1, 1, 0, 2}) {
    EXPECT_TRUE(play(detector, 1));
    EXPECT_EQ(detector.GetFaces()->size(), faces);
    EXPECT_EQ(screenAt(16, 16), (faces > 0 ? kGreen : Rgba{frame, 0, 0, 255}));
    EXPECT_EQ(screenAt(40, 40)[0], frame++);
  }
  // The face without mouth action or hand adds no entry, so two faces give a single list. A hand
  // that has a box but code 0 is still kept.
  EXPECT_EQ(codesOf(detector), Codes{{0}});
  EXPECT_THAT(log.warnings,
              ElementsAre(HasSubstr("point.txt:2: 231 numbers"), HasSubstr("point.txt:3: value 229")));
  EXPECT_THAT(log.errors, IsEmpty());
  // The sixth picture has no line and so no faces; one step further the replay starts again at the
  // first.
  play(detector, 1);
  EXPECT_EQ(detector.GetFaces(), nullptr);
  play(detector, 1);
  EXPECT_NE(detector.isAction(Palm), nullptr);
}

TEST_F(DesktopDetector, ReplayRunsWithoutItsFiles) {
  windowsvideodetect_file detector(services);
  detector.Initialize("root:none", "f%02d.png", "point.txt");
  EXPECT_FALSE(play(detector, 1));
  EXPECT_THAT(detector.GetPixelFacekeypointArray(), IsEmpty());
  EXPECT_THAT(log.errors, ElementsAre("no texture in folder: root:none/", HasSubstr("root:none/point.txt")));
}

TEST_F(DesktopDetector, ThePointParserReadsExtendedPointsAndOcclusion) {
  // This form has 106 points, 134 extended points, angles, a rectangle and 106 occlusion values.
  // Checking the second face also checks the length of the first, since a miscount would shift all
  // that follows.
  const std::string face = repeat(" 50 50", 106) + repeat(" -1 -1", 133) + " 100 0  1 2 3  0 0 50 50" +
                           repeat(" 1", 105) + " 0  2 80 30";
  world.root.write("point.txt", "2 10 20" + face + face + "\n");
  Faces faces;
  const auto callback =
      world.context.g_callbackhandle->RegisterCallback<Faces>([&](Faces line) { faces = std::move(line); });
  paserservice_point{world.engine}.PaserFile(callback.reply, {100, 100}, "root:point.txt");
  // The reply arrives during settle(), so faces is still empty before it.
  settle();
  ASSERT_EQ(faces.size(), 2U);
  EXPECT_EQ(faces[1].GetKeypoint(0), RelativePoint(0, 0));
  EXPECT_EQ(faces[1].GetExtended(133), RelativePoint(1, 1));
  EXPECT_EQ(faces[1].GetRotation(), (HeadAngles{1, 2, 3}));
  EXPECT_EQ(faces[1].GetRect(), (RelativeRect{-1, 1, 0, 0}));
  EXPECT_EQ(std::pair(faces[1].GetBlocking(104), faces[1].GetBlocking(105)),
            std::pair(std::optional(1.0), std::optional(0.0)));
  EXPECT_THAT(log.errors, IsEmpty());
}

// A byte-order mark starts the file; lines end with LF, CRLF or a lone CR.
TEST_F(DesktopDetector, AnnotationLinesEndAsAnyEditorEndsThem) {
  const std::string face = repeat(" 36 64", 106) + " 1 2 3  0 0 72 128  0 -1 -1 -1 -1 -1 -1 -1";
  // The mark is a literal of its own because a hexadecimal escape runs on over following digits:
  // joined to the 1 it would be read as one larger value.
  world.root.write("point.txt",
                   "\xEF\xBB\xBF"
                   "1" +
                       face + "\r0\r1" + face + "\r\n1" + face + "\n0");
  std::vector<Faces> lines;
  const auto callback = world.context.g_callbackhandle->RegisterCallback<Faces, Actions>(
      [&](Faces faces, const Actions&) { lines.push_back(std::move(faces)); });
  paserservice_action{world.engine}.PaserFile(callback.reply, {720, 1280}, "root:point.txt");
  settle();
  // CRLF has to count as one break, or there would be a sixth line, and the last line counts
  // although nothing ends it.
  ASSERT_EQ(lines.size(), 5U);
  for (const std::size_t line : {0, 2, 3}) {
    ASSERT_EQ(lines[line].size(), 1U) << line;
    EXPECT_EQ(lines[line][0].GetKeypoint(105), RelativePoint(-0.9, 0.9)) << line;
  }
  EXPECT_THAT(lines[1], IsEmpty());
  EXPECT_THAT(log.warnings, IsEmpty());
}

TEST_F(DesktopDetector, BodyReplayDrawsEachPoseUntilTheNextComes) {
  // The final number of a line is not a coordinate: the first line leaves 28 numbers and the
  // second three, one whole point and an odd one that is reported. Coordinates refer to 1080x1920,
  // so (540, 960) is the middle of the screen.
  world.root.write("body.txt", repeat("540 960 ", 14) + "1\n270 480 7 1\n");
  writeFrames("f{:02}.png", 1, 3);
  windowsvideodetect_body detector(services);
  detector.Initialize("root:/", "f%02d.png", "body.txt");
  EXPECT_TRUE(play(detector, 0));
  EXPECT_EQ(detector.GetBodyPoints()->size(), 28U);
  EXPECT_EQ(screenAt(32, 32), kGreen);

  play(detector, 1);
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("body.txt:2: 3 numbers")));
  // The third picture has no pose, so the points are null, yet the last drawn pose stays at (16,
  // 16) over the new picture.
  play(detector, 1);
  EXPECT_EQ(detector.GetBodyPoints(), nullptr);
  EXPECT_THAT((std::array{screenAt(16, 16), screenAt(40, 40)}), ElementsAre(kGreen, Rgba{3, 0, 0, 255}));
}

TEST_F(DesktopDetector, FaceReplayAnalysesThePictureThatItShowsAndKeepsItsCallbacks) {
  writeFrames("f{:02}.png", 1, 3);
  script.faces = {{.point = {0.5F, 0.5F}, .codes = {2}}};
  windowsvideodetect_video detector(services);
  detector.Initialize("root:", "f%02d.png");
  int frames = 0;
  // The only pointer to this callback is handed over, so the count below can reach 2 only if the
  // detector keeps it alive.
  detector.AddNewframeCallback(counter(frames));
  EXPECT_TRUE(play(detector, 0));
  EXPECT_EQ(screenAt(16, 16), kGreen);

  EXPECT_TRUE(detector.Update(1));
  // There is no settle() after this step, so the analysed picture is compared with whatever is on
  // the screen rather than with a fixed number.
  EXPECT_EQ(script.analysed->bytes[0], screenAt(40, 40)[0]);
  // The scripted code 2 does not turn into an action here: the face is drawn, but the three lists
  // stay empty.
  EXPECT_EQ(codesOf(detector), (Codes{{}, {}, {}}));
  EXPECT_EQ(frames, 2);
}

}  // namespace
}  // namespace kelsa::test
