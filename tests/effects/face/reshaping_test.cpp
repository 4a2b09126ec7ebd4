/*
 * Measures how far and which way two face reshapers move a picture. The picture is a pattern of
 * waves, so the shift at a pixel can be read from its colour and turned into the face's own axes
 * and units. In the FaceLift tests, start shows the waves and connects the lift to a detector,
 * addFace puts a known face into the detector's list, and frame updates the detector, which
 * reaches the lift through its callback, before drawing. Probes state which way chosen points must
 * go. The last test treats facelifting likewise, which also rewrites the detector's records.
 */
#include <limits>
#include <map>
#include <numbers>

#include "effects/face/facelift.h"
#include "effects/face/facelifting.h"
#include "tests/effects/studio.h"
#include "tests/support/camera_world.h"
#include "tests/support/synthetic_face.h"

namespace kelsa::test {
namespace {

using engine::TextureStream;
using testing::SizeIs;

// Two waves across and two down, from whose phases any pixel tells how far its picture has moved.
constexpr float kRadiansPerPixel = 2 * std::numbers::pi_v<float> / 40;

TextureStream waves(IVec2 size) {
  // Levels stay between 1 and 255. Each axis stores both cosine and sine, so its angle can be
  // recovered in full; alpha carries one of the four values and must be moved along with the
  // colours.
  const auto level = [](float wave) { return static_cast<int>(std::lround(127.5F + 127 * wave)); };
  return paintImage(size, [&](int x, int y) {
    const Vec2 phase = Vec2(x, y) * kRadiansPerPixel;
    return Rgba{level(std::cos(phase.x)), level(std::sin(phase.x)), level(std::cos(phase.y)),
                level(std::sin(phase.y))};
  });
}

// In the face's frame.
Vec2 shiftAt(const TextureStream& image, const SyntheticFace& face, IVec2 pixel) {
  const auto [r, g, b, a] = pixelAt(image, pixel.x, pixel.y);
  // The phase this pixel would have unmoved, less the phase found in it. If pixel 10 shows what
  // was at 7, the difference is worth 3 pixels, so the content moved by +3.
  const Vec2 turn = Vec2(pixel) * kRadiansPerPixel -
                    Vec2(std::atan2(g - 127.5, r - 127.5), std::atan2(a - 127.5, b - 127.5));
  // Going through sine and cosine brings the angle between -pi and pi, so a shift is unambiguous
  // only below 20 pixels, half a wave.
  return face.fromScreen(glm::atan(glm::sin(turn), glm::cos(turn)) / kRadiansPerPixel);
}

constexpr Vec2 kLeft(-1, 0), kRight(1, 0), kUp(0, 1), kDown(0, -1), kStill(0, 0);

// A keypoint, the direction it must move and an offset from it. Both vectors are in the face's
// axes and units, so one table serves different rolls and sizes.
struct Probe {
  int id;
  Vec2 way;
  Vec2 from_point{};
};

void expectShifts(const TextureStream& image, const SyntheticFace& face, const std::vector<Probe>& probes) {
  for (const auto& [id, way, from_point] : probes) {
    const Vec2 shift = shiftAt(image, face, face[id] + face.toScreen(from_point));
    if (way == kStill) {
      EXPECT_LT(glm::length(shift), 0.008F) << "point " << id;
    } else {
      // At least 0.012 units along the way and within about 53 degrees of it (cosine 0.6). With a
      // unit of 64 pixels that is 0.8 pixel, and the upper limit of 0.15 is 9.6, well short of
      // half a wave.
      EXPECT_GT(glm::dot(shift, way), std::max(0.012F, 0.6F * glm::length(shift))) << "point " << id;
      EXPECT_LT(glm::length(shift), 0.15F) << "point " << id;
    }
  }
}

int changesOutside(const TextureStream& before, const TextureStream& after, const Faces& faces) {
  std::vector<Rect> boxes;
  for (const faceinfo& face : faces) {
    // The box holds left, right, bottom and top with y upwards, while pixel rows count downwards,
    // so box[3] belongs to the rectangle's first corner.
    const Vec4 box = facelift::GetBoundingBox(face.GetKeypointArray(), 0.25);
    boxes.push_back(
        {toPixels({box[0], box[3]}, before.size).vec(), toPixels({box[1], box[2]}, before.size).vec()});
  }
  int changes = 0;
  for (int y = 0; y < before.size.y; ++y) {
    for (int x = 0; x < before.size.x; ++x) {
      if (std::equal(before.at(x, y), before.at(x, y) + 4, after.at(x, y))) continue;
      changes += std::ranges::none_of(boxes, [&](const Rect& box) {
        return box.contains({x + 0.5F, y + 0.5F});
      });
    }
  }
  return changes;
}

class FaceLift : public Studio {
 protected:
  // Can be called again within a test: Initialize sets the coefficients back to 0, and emplace
  // drops the faces of the previous view.
  void start(IVec2 size) {
    show(waves(size));
    lift.Initialize(camera);
    detector.AddNewframeCallback(lift.NewframeCallback());
    detector.faces.emplace();
  }

  // Needs start to have run, for the list it creates and the size of the picture it shows.
  SyntheticFace addFace(Vec2 center, float unit, float roll = 0, double yaw = 0) {
    const SyntheticFace face(engine.files, center, unit, roll);
    detector.faces->push_back(face.record(picture.size, yaw));
    return face;
  }

  TextureStream frame() {
    // The update comes first because it passes this frame's faces to the lift.
    detector.Update();
    return draw();
  }

  // An Effect made from an empty one and a plain pointer owns nothing, so dropping it does not
  // delete lift.post.
  std::vector<float> uniform(std::string_view name) { return sent(Effect(Effect(), &*lift.post), name); }

  GivenFaces detector{context};
  facelift lift{context, detector};
};

TEST_F(FaceLift, EachKindMovesItsOwnRegionItsOwnWayAtAnyRollAndAspectRatio) {
  // Directions are those for level 100. The still points fence each region in: under TF_LENGCHIN
  // point 16 moves, while a spot 0.3 units below it does not.
  const std::pair<std::string, std::vector<Probe>> kinds[] = {
      {"TF_FACE", {{8, kRight}, {24, kLeft}, {74, kStill}, {46, kStill}, {87, kStill}}},
      {"TF_EYE", {{52, kLeft}, {55, kRight}, {61, kRight}, {75, kUp}, {46, kStill}, {8, kStill}}},
      {"TF_NARROWFACE", {{2, kRight}, {30, kLeft}, {46, kStill}, {16, kStill}, {52, kStill}, {61, kStill}}},
      {"TF_LENGCHIN", {{16, kDown}, {87, kStill}, {4, kStill}, {16, kStill, {0, -0.3F}}}},
      {"TF_THINNOSE", {{82, kRight}, {83, kLeft}, {74, kStill}, {84, kStill}}},
      {"TF_LENGNOSE", {{46, kDown}, {49, kDown}, {43, kStill}, {93, kStill}}},
      {"TF_OPENCANTHUS", {{55, kRight}, {58, kLeft}, {52, kStill}, {61, kStill}, {46, kStill}}},
      {"TF_ANGLECANTHUS", {{52, kUp}, {61, kUp}, {55, kDown}, {58, kDown}, {74, kStill}, {46, kStill}}},
      {"TF_EYEDIS", {{74, kLeft}, {77, kRight}, {46, kStill}, {87, kStill}}},
      {"TF_MOUTH", {{84, kLeft}, {90, kRight}, {93, kDown}, {46, kStill}, {16, kStill}}},
      {"TF_HAIRLINE", {{37, kUp, {0.2F, 0.25F}}, {74, kStill}, {46, kStill}}},
      {"TF_HUMPNOSE", {{44, kRight, {-0.13F, 0}}, {74, kStill}, {49, kStill}}},
      {"TF_LENGPHILTRUM", {{87, kDown}, {93, kDown}, {46, kStill}, {16, kStill}}},
  };
  for (const auto& [size, roll] :
       {std::pair(IVec2(256, 360), 0.0F), {{400, 288}, 50.0F}, {{288, 288}, -170.0F}}) {
    start(size);
    // A face built at the origin gives the offset of point 46, which then lands in the middle of
    // the view.
    const SyntheticFace face =
        addFace(Vec2(size) / 2.0F - SyntheticFace(engine.files, {}, 64, roll)[46], 64, roll);
    EXPECT_EQ(difference(frame(), picture), 0);
    // Copied, because the probes are reversed below while the table is used again for the next
    // view.
    for (auto [name, probes] : kinds) {
      SCOPED_TRACE(name + " at roll " + std::to_string(roll));
      for (const double level : {100, -100}) {
        lift.setWarpLevel(lift.tableTF.at(name), level);
        const TextureStream reshaped = frame();
        expectShifts(reshaped, face, probes);
        if (level > 0) {
          EXPECT_EQ(changesOutside(picture, reshaped, *detector.faces), 0);
        }
        // Level -100 must move the same points the opposite way. Still ones remain still, as -0
        // equals 0.
        for (Probe& probe : probes) probe.way = -probe.way;
      }
      lift.setWarpLevel(lift.tableTF.at(name), 0);
    }
  }
}

// A face that is small against the cells of a tall view's grid, whose rows stand 0.28 of its unit apart there
// and 0.14 in the square view. The kinds worked out at each pixel match closely; the others, and the
// hairline's fade, are only as fine as the grid. Each bound is on the root mean square of the difference
// over the face, against that of the shift in the square view: what was measured, and a little more.
TEST_F(FaceLift, EachKindShiftsInATallViewMuchAsInASquareOne) {
  const auto shifts = [&](IVec2 size, const std::string& kind) {
    start(size);
    const SyntheticFace face = addFace(Vec2(size) / 2.0F, 32);
    lift.setWarpLevel(lift.tableTF.at(kind), 100);
    const TextureStream reshaped = frame();
    std::vector<Vec2> found;
    // Face units from -1.2 to 1.2 across and -2 to 0.8 down, 0.05 apart.
    for (int y = -40; y <= 16; ++y) {
      for (int x = -24; x <= 24; ++x) {
        const Vec2 at = Vec2(x, y) * 0.05F;
        // The views compared have whole-pixel centres, so dropping the fraction picks the same
        // offsets from the face in each, and the lists pair up by index.
        found.push_back(shiftAt(reshaped, face, IVec2(Vec2(size) / 2.0F + face.toScreen(at))));
      }
    }
    return found;
  };
  const std::map<std::string, float> kBounds = {
      {"TF_FACE", 0.08F},         {"TF_EYE", 0.01F},           {"TF_NARROWFACE", 0.14F},
      {"TF_LENGCHIN", 0.01F},     {"TF_THINNOSE", 0.01F},      {"TF_LENGNOSE", 0.17F},
      {"TF_OPENCANTHUS", 0.01F},  {"TF_ANGLECANTHUS", 0.015F}, {"TF_EYEDIS", 0.01F},
      {"TF_MOUTH", 0.2F},         {"TF_HAIRLINE", 0.17F},      {"TF_HUMPNOSE", 0.01F},
      {"TF_LENGPHILTRUM", 0.13F},
  };
  const auto apart = [](const std::vector<Vec2>& square, const std::vector<Vec2>& tall) {
    float shift = 0, difference = 0;
    for (std::size_t i = 0; i < square.size(); ++i) {
      shift += glm::dot(square[i], square[i]);
      difference += glm::dot(square[i] - tall[i], square[i] - tall[i]);
    }
    // 0 when the views agree and 1 when the tall one shifts nothing. If the square view shifts
    // nothing, the result is infinite or not a number, and the comparison with the bound fails.
    return std::sqrt(difference / shift);
  };
  // A kind without an entry in kBounds makes at throw, so a new kind needs a bound too.
  for (const std::string& kind : EnumTableThinFace())
    EXPECT_LT(apart(shifts({320, 320}, kind), shifts({320, 640}, kind)), kBounds.at(kind)) << kind;

  // Against a square view whose rows stand as far apart in pixels, what is left is the columns: merged ones
  // used to cut the fade of these small regions short (before: 0.090, 0.113 and 0.055).
  for (const auto& [kind, bound] :
       {std::pair("TF_LENGNOSE", 0.075F), {"TF_MOUTH", 0.085F}, {"TF_LENGPHILTRUM", 0.05F}})
    EXPECT_LT(apart(shifts({640, 640}, kind), shifts({320, 640}, kind)), bound) << kind;
}

TEST_F(FaceLift, ReshapesThreeFacesAndKeepsTheirValuesWhenTheyLeave) {
  start({320, 320});
  std::vector<SyntheticFace> faces;
  for (const Vec2 center : {Vec2(80, 55), {240, 55}, {80, 215}, {240, 215}})
    faces.push_back(addFace(center, 40));
  lift.setWarpLevel(TF_FACE, 100);
  const Faces before = *detector.faces;
  const TextureStream reshaped = frame();
  // The fourth face must keep still, as only three are reshaped.
  for (int i = 0; i < 4; ++i) expectShifts(reshaped, faces[i], {{8, i < 3 ? kRight : kStill}});
  EXPECT_EQ(detector.faces->at(0).GetKeypointArray(), before[0].GetKeypointArray());

  // No list at all, unlike the empty one from start. The count drops to 0, but the arrays keep
  // room for three faces: FACES_BOX has 12 floats, four for each.
  detector.faces.reset();
  EXPECT_EQ(difference(frame(), picture), 0);
  EXPECT_THAT(uniform("UNIFORM_FACESNUM"), near({0}));
  for (const auto& [name, points] : {std::pair("LEFT_EYES", 33),
                                     {"RIGHT_EYES", 33},
                                     {"MOUSE", 57},
                                     {"LEFT_PTS", 48},
                                     {"RIGHT_PTS", 48},
                                     {"NOSE", 39},
                                     {"CHIN", 3},
                                     {"FACES_BOX", 6}}) {
    EXPECT_THAT(uniform(std::string("UNIFORM_") + name), SizeIs(2 * points)) << name;
  }
}

// Only the cells that the boxes reach are drawn, over a copy of the scene. A box that is not a number has the
// whole grid drawn and moves nothing itself, so the picture must be the same to the bit. The faces' boxes end
// anywhere within a cell, in views that merge 1 to 4 columns.
TEST_F(FaceLift, DrawsTheCellsThatTheFacesReachAsTheWholeGridWould) {
  for (const IVec2 size :
       {IVec2(960, 400), IVec2(640, 480), IVec2(480, 640), IVec2(405, 720), IVec2(360, 900)}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    start(size);
    for (const auto& [name, kind] : lift.tableTF) lift.setWarpLevel(kind, 100);
    const float unit = 0.2F * std::min(size.x, size.y);
    addFace(Vec2(size) * Vec2(0.3F, 0.4F), unit, 12);
    addFace(Vec2(size) * Vec2(0.7F, 0.6F), 0.8F * unit, -23);
    const TextureStream reshaped = frame();
    // Makes sure there is a clear change to compare, since two untouched pictures would match as
    // well.
    ASSERT_GT(difference(reshaped, picture), 30);

    detector.Update();
    std::vector<float> boxes = uniform("UNIFORM_FACES_BOX");
    boxes.insert(boxes.end(), 4, std::numeric_limits<float>::quiet_NaN());
    std::vector<Vec4> three;
    for (std::size_t at = 0; at + 4 <= boxes.size(); at += 4) {
      three.emplace_back(boxes[at], boxes[at + 1], boxes[at + 2], boxes[at + 3]);
    }
    ASSERT_THAT(three, SizeIs(3));
    EXPECT_TRUE((*lift.post)["UNIFORM_FACES_BOX"](engine::Parameter(three)));
    EXPECT_TRUE((*lift.post)["UNIFORM_FACESNUM"](engine::Parameter(3.0F)));
    // This calls draw alone, as frame would update the detector and replace the values just sent
    // by hand.
    EXPECT_EQ(difference(draw(), reshaped), 0);
  }
}

// The tall view merges columns inside the boxes.
class OverlappingFaces : public FaceLift, public testing::WithParamInterface<IVec2> {};

TEST_P(OverlappingFaces, OrFacesThatLeaveTheViewTearNothing) {
  // Positions are laid out for 320 x 240 and stretched to the view, but the unit stays 40. In the
  // tall view the first two faces are 60 pixels apart across instead of 80, and 54 down instead of
  // 30.
  const Vec2 scale = Vec2(GetParam()) / Vec2(320, 240);
  start(GetParam());
  const SyntheticFace first = addFace(Vec2(110, 60) * scale, 40);
  const SyntheticFace second = addFace(Vec2(190, 90) * scale, 40);
  addFace(Vec2(-10, 200) * scale, 40);
  EXPECT_EQ(difference(frame(), picture), 0);
  lift.setWarpLevel(TF_EYEDIS, 100);
  const TextureStream reshaped = frame();
  for (const SyntheticFace& face : {first, second}) expectShifts(reshaped, face, {{74, kLeft}, {77, kRight}});
  EXPECT_EQ(changesOutside(picture, reshaped, *detector.faces), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, OverlappingFaces, testing::Values(IVec2(320, 240), IVec2(240, 432)));

TEST_F(FaceLift, ScalesLevelsAndFadesTheThinningWithTheLastFacesYaw) {
  start({27, 48});
  EXPECT_THAT(uniform("UNIFORM_RATIOASPECT"), near({48.0F / 27}));
  for (const int kind : {1, 2, 3, 8, 10, 14}) lift.setWarpLevel(kind, 60);
  addFace({10, 10}, 4);
  addFace({20, 30}, 4, 0, -20);
  frame();
  EXPECT_THAT(uniform("UNIFORM_FACECOEF"), near({0.3F, 0.3F}));
  EXPECT_THAT(uniform("UNIFORM_FACE_NARROW"), near({0.3F, 0.3F}));
  EXPECT_THAT(uniform("UNIFORM_EYE_LARGE"), near({0.2F, 0.2F}));
  EXPECT_THAT(uniform("UNIFORM_CANTHUS_ANGLE"), near({0.0075F, 0.0075F}));
  EXPECT_THAT(uniform("UNIFORM_MOUTH"), near({-0.6F}));

  lift.setEyeParam(30);
  addFace({20, 30}, 4, 0, 55);
  // The new shape reaches the lift with the next frame, without another Initialize: 27 / 48 =
  // 0.5625.
  show(waves({48, 27}));
  frame();
  EXPECT_THAT(uniform("UNIFORM_FACECOEF"), near({0, 0}));
  EXPECT_DOUBLE_EQ(lift.coefTable.at(TF_EYE), 1.33);  // Stored as the factor, sent as the gain.
  EXPECT_THAT(uniform("UNIFORM_EYE_LARGE"), near({0.33F, 0.33F}));
  EXPECT_THAT(uniform("UNIFORM_RATIOASPECT"), near({0.5625F}));
}

TEST_F(FaceLift, ANegativeEyeLevelMakesTheEyesSmallerOnEitherScale) {
  start({160, 160});
  const SyntheticFace face = addFace({80, 70}, 40);
  // The second setter is given half the level, 50 for 100, and must move the points the same way.
  const std::function<void(double)> setters[] = {[&](double level) { lift.setWarpLevel(TF_EYE, level); },
                                                 [&](double level) { lift.setEyeParam(level / 2); }};
  for (const auto& set : setters) {
    for (const double level : {100, -100}) {
      set(level);
      const Vec2 outward = level > 0 ? kLeft : kRight;
      expectShifts(frame(), face, {{52, outward}, {55, -outward}, {74, kStill}});
    }
  }
}

TEST_F(FaceLift, StopsWhenDisabledOrReleasedAndItsCallbackOutlivesIt) {
  start({96, 96});
  addFace({48, 35}, 24);
  lift.setEyeParam(0);  // A factor of 1.
  EXPECT_EQ(difference(frame(), picture), 0);
  lift.setEyeParam(40);
  // Disabling keeps the coefficient, so Enable alone brings the reshaping back.
  lift.Disable();
  EXPECT_EQ(difference(frame(), picture), 0);
  lift.Enable();
  EXPECT_GT(difference(frame(), picture), 5);
  lift.Release();
  EXPECT_EQ(difference(frame(), picture), 0);
  lift.Initialize(camera);  // Every coefficient is 0 again, the eyes' factor too.
  EXPECT_EQ(difference(frame(), picture), 0);

  // The callback is made by the first NewframeCallback, which returns the same one afterwards;
  // until then GetNewframeCallback gives null.
  auto other = std::make_unique<facelift>(context, detector);
  EXPECT_EQ(other->GetNewframeCallback(), nullptr);
  const facelift::Callback callback = other->NewframeCallback();
  EXPECT_EQ(other->NewframeCallback(), callback);
  other->Initialize(camera);
  // The handle above still holds the callback, so the call below runs with its facelift gone.
  other.reset();
  (*callback)();
}

TEST_F(FaceLift, BoxesArePaddedAndEyePointsPushedOutward) {
  // The padding is a fraction of each side: 0.4 * 0.25 = 0.1 across and 0.6 * 0.25 = 0.15 up.
  EXPECT_EQ(facelift::GetBoundingBox({{{-0.2, 0}, {0.2, 0.6}}}, 0.25), Vec4(-0.3, 0.3, -0.15, 0.75));
  // Points wholly beyond 1 still give a left edge of 1, not 2.
  EXPECT_EQ(facelift::GetBoundingBox({{{2, 0}, {3, 0}}}, 0), Vec4(1, 3, 0, 0));

  start({16, 32});
  RelativePoint point(0, 0.25);
  // Distance is taken with y scaled by height over width, 32 / 16, so the point is 0.25 * 2 = 0.5
  // from the centre: outside a radius of 0.49, but reached by 0.5.
  EXPECT_FALSE(lift.UpdateEyesKeypoints(point, {0, 0}, 0.49).moved);
  EXPECT_TRUE(lift.UpdateEyesKeypoints(point, {0, 0}, 0.5).moved);
  EXPECT_TRUE(lift.UpdateEyesKeypoints(point, {0, 0}, 1).moved);
  // On the very edge of its radius the point counted as moved but stayed put. With radius 1 the
  // factor is 1 + 0.5 * (0.5 - 1)^2 = 1.125.
  EXPECT_EQ(point, RelativePoint(0, 0.25 * 1.125));
}

TEST(QuadFaceLifting, EnlargesTheEyesAndThinsTheFaceInThePictureAndInTheRecords) {
  constexpr IVec2 kSize(400, 360);
  CameraWorld stage(Platform::Android, kSize);
  const TextureStream picture = waves(kSize);
  GivenFaces detector(stage.world.context);
  detector.video = std::make_shared<engine::TextureEntity>(std::make_shared<TextureStream>(picture));
  detector.faces.emplace();
  std::vector<SyntheticFace> faces;
  for (const Vec2 center : {Vec2(90, 60), {290, 60}, {90, 240}, {290, 240}}) {
    detector.faces->push_back(faces.emplace_back(stage.world.engine.files, center, 48, 20).record(kSize));
  }
  const Faces before = *detector.faces;
  facelifting quad(stage.world.context, stage.services.queue, detector);
  quad.Initialize();
  detector.AddNewframeCallback(quad.NewframeCallback());

  // A negative level means off here, not a reversal as in facelift.
  for (const double off : {0, -1}) {
    quad.setWarpLevel(off);
    detector.Update();
    EXPECT_EQ(difference(drawScreen(stage.world.engine), picture), 0);
    EXPECT_EQ(detector.faces->at(0).GetKeypointArray(), before[0].GetKeypointArray());
  }

  quad.setWarpLevel(5);
  detector.Update();
  const TextureStream reshaped = drawScreen(stage.world.engine);
  for (int i = 0; i < 3; ++i) {
    expectShifts(reshaped, faces[i],
                 {{52, kLeft}, {61, kRight}, {72, kUp}, {8, kRight}, {24, kLeft}, {46, kStill}});
  }
  // The boxes come from the records as they were, and the fourth face's is left out, so a change
  // around that face counts too.
  EXPECT_EQ(changesOutside(picture, reshaped, {before.begin(), before.begin() + 3}), 0);

  // For a point moved along its line to a fixed anchor this gives the scale factor, even though
  // the relative axes differ in pixel length.
  const auto ratio = [&](int face, int id, int anchor) {
    const auto span = [&](const Faces& list) {
      return glm::distance(list[face].GetKeypoint(id)->vec(), list[face].GetKeypoint(anchor)->vec());
    };
    return span(*detector.faces) / span(before);
  };
  // Points 5, 15, 17 and 27 draw in by about 4 percent while their neighbours 4, 16 and 28 stay,
  // which fixes where the moved stretches end.
  for (const int id : {5, 15, 17, 27}) EXPECT_NEAR(ratio(2, id, 46), 1 - 0.04 * 0.99386, 1e-5) << id;
  for (const int id : {4, 16, 28, 74}) EXPECT_EQ(ratio(2, id, 46), 1) << id;
  // The falloff has the same form as for the eye points of facelift: 1 / 5.25 is 0.19, so the
  // factor is 1 + 0.5 * 0.655, about 1.33.
  EXPECT_NEAR(ratio(2, 52, 74), 1 + 0.5 * std::pow(1 / (2.1 * 2.5) - 1, 2), 0.01);
  EXPECT_EQ(detector.faces->at(3).GetKeypointArray(), before[3].GetKeypointArray());
  EXPECT_THAT(stage.log.errors, testing::IsEmpty());
}

}  // namespace
}  // namespace kelsa::test
