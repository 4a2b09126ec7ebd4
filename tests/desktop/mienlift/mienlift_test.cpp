/*
 * Checks how head postures are worked out from key points, and how a face is reshaped on screen by
 * a JSON configuration. The posture tests go there and back: a known head is projected through the
 * camera into key points, and the estimator has to recover its position and rotation from them.
 * The reshaping tests draw a picture with a given face before and after a configuration is loaded
 * and compare whole screens. Both depend on updates in order, frame by frame, because the results
 * are smoothed or drawn from the latest detection.
 */
#include "desktop/mienlift/mienlift.h"

#include "camera/plain_face.h"
#include "effects/module_table.h"
#include "framework/nodes/quad_node.h"
#include "tests/support/camera_world.h"
#include "tests/support/synthetic_face.h"

namespace kelsa::test {
namespace {

using testing::HasSubstr;

Quat turned(Vec3 degrees) {
  return {glm::radians(degrees)};
}

float degreesBetween(Quat a, Quat b) {
  // The rotation that leads from b to a. Its vector part has the length of the sine of half the
  // angle: for 90 degrees that is 0.707, and twice the arc sine gives 90 back. The length ignores
  // the sign, so a quaternion and its negative count as equal.
  const Quat rest = a * glm::inverse(b);
  return glm::degrees(2 * std::asin(glm::length(Vec3(rest.x, rest.y, rest.z))));
}

struct Postures : testing::Test, World {
  Postures() {
    camera.CreateRealCameraProjection(0.1F, 10);
    camera.Recalculate();
  }

  // The opposite of what the estimator does. The camera must be recalculated before this is
  // called, since its current view and projection are used.
  faceinfo faceOf(const HeadPosture& head) {
    faceinfo face(engine.GetResolution());
    face.GetKeypointArray().resize(106);
    for (const auto& [id, point] : kPlainFace) {
      // The points of the plain face are turned about the head's origin, scaled down by 100 and
      // then moved to the head's position.
      const Vec4 clip = camera.GetViewProj() * Vec4(head.position + head.rotation * point / 100.0F, 1);
      // Without the division by w the points would not draw together with distance, and the depth
      // of the head could not be recovered. Key points that the plain face does not list keep
      // their default.
      face.GetKeypointArray()[id] = RelativePoint(Vec2(clip) / clip.w);
    }
    return face;
  }

  HeadPosture next(const Faces& faces) {
    // Time has to pass between updates, because the estimator smooths over the time its timers
    // measure.
    clock.advance(1.0 / 30);
    estimator.Update(faces, camera);
    return estimator.GetPostures().at(0);
  }

  dorviknode::CameraNode camera{context};
  desktop::transposture estimator{engine.timers};
};

TEST_F(Postures, RecoverKnownPosesInTheWorld) {
  // The camera stands off the origin and looks sideways, so postures given relative to the camera
  // instead of the world would fail.
  camera.LookAt({0.1F, 0.2F, 0.3F}, {0, 0, -1}, {0, 1, 0});
  camera.Recalculate();
  // From near to far and through large turns, up to a head that is almost upside down at a roll of
  // 179 degrees.
  const HeadPosture heads[] = {{{0, 0, -0.5F}, kNoRotation},
                               {{0.1F, -0.1F, -0.3F}, turned({20, -35, 15})},
                               {{-0.3F, 0.4F, -1.5F}, turned({-25, 40, -60})},
                               {{0, 0, -0.4F}, turned({5, 10, 179})}};
  Faces faces;
  for (const HeadPosture& head : heads) faces.push_back(faceOf(head));
  next(faces);
  ASSERT_EQ(estimator.GetPostures().size(), faces.size());
  // Postures come in the order of the faces, which is what lets i pair them.
  for (int i = 0; const HeadPosture& found : estimator.GetPostures()) {
    EXPECT_LT(glm::distance(found.position, heads[i].position), 0.001F) << i;
    EXPECT_LT(degreesBetween(found.rotation, heads[i].rotation), 0.1F) << i;
    ++i;
  }
  EXPECT_THAT(log.lines, testing::IsEmpty());
}

TEST_F(Postures, JitterIsSteadiedAndMovementFollowed) {
  // Around 180 the jitter swings between 179 and 181 degrees, which is the same as -179. Averaging
  // such angles as plain numbers would give something near 0.
  for (const float roll : {0, 180}) {
    // An update without faces parts the two runs, whose heads are half a turn from each other.
    estimator.Update({}, camera);
    HeadPosture steady;
    for (int frame = 0; frame < 30; ++frame) {
      const float jitter = frame % 2 == 0 ? 1 : -1;
      steady = next({faceOf({{0.002F * jitter, 0, -0.5F}, turned({0, 0, roll + jitter})})});
    }
    // The input swings by 0.002 and by one degree, so about a third of the shift and less than
    // half of the turn may remain.
    EXPECT_LT(std::abs(steady.position.x), 0.0007F);
    EXPECT_LT(degreesBetween(steady.rotation, turned({0, 0, roll})), 0.4F);
  }
  HeadPosture moving;
  // A steady 0.01 a frame arrives at 0.1. The result may lag by one frame at most, so the
  // smoothing must give way to real movement.
  for (int frame = 1; frame <= 10; ++frame) moving = next({faceOf({{0.01F * frame, 0, -0.5F}})});
  EXPECT_NEAR(moving.position.x, 0.1F, 0.01F);
}

TEST_F(Postures, AFaceThatFitsNoHeadGetsTheDefault) {
  faceinfo face({720, 1280});
  // Too few points, points that all lie in one place, and points that are not numbers. None of
  // them fixes a posture, and the answer must be finite all the same.
  for (const auto& points : {std::vector<RelativePoint>(50), std::vector(106, RelativePoint(0.5, 0.5)),
                             std::vector(106, RelativePoint(std::nan(""), std::nan("")))}) {
    face.GetKeypointArray() = points;
    EXPECT_EQ(next({face}).position, Vec3(0, 0, -1));
  }
}

// Puts a picture behind a face that is given, not detected, so what the library changes on screen
// depends on its configuration alone.
struct Mienlift : testing::Test, CameraWorld {
  Mienlift() {
    installPostEffects(world.engine);
    EXPECT_TRUE(backdrop.CreateResource(defiend::blit_material_path));
    backdrop.SetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE,
                          world.engine.graphics.loadTexture({"docs:samples/lighthouse.png"}));
    services.queue.Prev(backdrop);
    detector.faces = {SyntheticFace(world.engine.files, {32, 20}, 16).record({64, 64})};
    library.Initialize(maincamera);
  }

  bool load(const std::string& text) {
    // Every text gets a file name of its own, so no load can be answered from an earlier path.
    world.root.write("effect" + std::to_string(++files) + ".json", text);
    return library.LoadConfig("root:effect" + std::to_string(files) + ".json");
  }

  engine::TextureStream frame() {
    // The detector goes first, because the library takes its faces from it.
    detector.Update();
    library.Update(0.1, maincamera);
    return drawScreen(world.engine);
  }

  int files = 0;
  dorviknode::QuadNode backdrop{world.context};
  GivenFaces detector{world.context};
  desktop::mienlift library{services, detector};
};

TEST_F(Mienlift, ReshapesUntilReleasedOrReplaced) {
  constexpr char kThin[] = R"({"reshape": {"TF_FACE": 100, "TF_EYE": 100}})";
  const engine::TextureStream plain = frame();
  // Releasing, loading an empty configuration and failing to load one must all lead back to the
  // plain picture. A broken file therefore also ends the effect that was running before it.
  for (const std::function<void()>& end : std::vector<std::function<void()>>{
           [&] { library.ReleaseResource(); }, [&] { load("{}"); }, [&] { load("broken"); }}) {
    ASSERT_TRUE(load(kThin));
    EXPECT_FALSE(frame() == plain);
    end();
    EXPECT_TRUE(frame() == plain);
  }
}

TEST_F(Mienlift, ABadConfigurationFailsWithItsFileAndField) {
  // Unknown names are refused as well as wrong types, so a misspelt field does not pass unnoticed.
  // 101 is one past the allowed range, and "3" in quotes is not a number.
  const std::pair<const char*, const char*> cases[] = {
      {"{", "parse error"},
      {"[]", "is not an object"},
      {R"({"reshap": {}})", "reshap"},
      {R"({"reshape": 3})", "reshape"},
      {R"({"reshape": {"TF_EAR": 3}})", "TF_EAR"},
      {R"({"reshape": {"TF_EYE": "3"}})", "TF_EYE"},
      {R"({"reshape": {"TF_EYE": 101}})", "-100 to 100"},
      {R"({"keypoints": 1})", "keypoints"},
  };
  for (const auto& [text, complaint] : cases) {
    EXPECT_FALSE(load(text)) << text;
    // Taking the errors out empties the log, so a message from one case cannot satisfy the next.
    EXPECT_THAT(std::exchange(log.errors, {}),
                testing::Contains(AllOf(HasSubstr("root:effect"), HasSubstr(complaint))));
  }
  EXPECT_FALSE(library.LoadConfig("docs:none.json"));
}

}  // namespace
}  // namespace kelsa::test
