/*
 * Draws real frames and judges them by their pixels, either by the hue at a point or by counting
 * sample points that differ between two pictures. A Picture captures the scene as it stands and
 * runs no frames itself, so tests advance the animations first. The parameterised suite checks the
 * art against the geometry on three screens, a separate test compares a resized board with a
 * freshly built one, and the animation tests look at chosen frames and then at the board at rest.
 */
#include <cstdlib>
#include <set>

#include <fmt/core.h>

#include "engine/scene/render_component.h"
#include "engine/text/text_set.h"
#include "framework/sprites/base_image_node.h"
#include "tests/ludo/view/view_test.h"

namespace kelsa::ludo {
namespace {

using engine::TextureStream;

/// A drawn frame, read in design pixels. Set KELSA_PICTURES to a folder to keep the named ones.
class Picture {
 public:
  explicit Picture(test::ViewHarness& table, const std::string& name = "")
      : scale_(table.game.ludodefined.globalscale) {
    table.engine.draw();
    pixels_ = table.engine.screen().read();
    const char* folder = std::getenv("KELSA_PICTURES");
    // The width is part of the file name, so the three screens of the parameterised suite do not
    // overwrite each other's pictures.
    if (folder && !name.empty()) {
      engine::writePng(pixels_, fmt::format("{}/{}_{}.png", folder, name, pixels_.size.x));
    }
  }

  [[nodiscard]] Vec3 at(Vec2 point) const {
    // Turns centre-origin, y-up design units into pixels counted from the top left. At scale 1 on
    // a screen of 750 by 800, (-192, 48) becomes pixel (183, 352).
    const IVec2 pixel = Vec2(pixels_.size) / 2.0F + Vec2(point.x, -point.y) * scale_;
    const std::uint8_t* rgb = pixels_.at(pixel.x, pixel.y);
    return {rgb[0], rgb[1], rgb[2]};
  }

  [[nodiscard]] std::string hue(Vec2 point) const {
    const Vec3 c = at(point);
    // The order of the tests matters: a colour such as (255, 150, 40) also meets the rule for red
    // and is yellow only because that is asked first. Whatever fits no rule, a middle grey for
    // instance, counts as dark.
    if (c.r > 200 && c.g > 200 && c.b > 180) return "pale";
    if (c.r > 200 && c.g > 140 && c.b < 140) return "yellow";
    if (c.r > c.g + 70 && c.r > c.b + 70) return "red";
    if (c.g > c.r + 50 && c.g > c.b + 40) return "green";
    return c.b > 190 && c.b > c.r + 90 ? "blue" : "dark";
  }

  /// The number of sample points around `centre` that differ clearly from the other picture.
  [[nodiscard]] int changes(const Picture& other, Vec2 centre, int reach) const {
    int count = 0;
    // Both ends are included, so a reach of 18 samples 13 by 13 = 169 points and a reach of 6
    // samples 25. The limits in the tests are to be read against these totals.
    for (int y = -reach; y <= reach; y += 3) {
      for (int x = -reach; x <= reach; x += 3) {
        // Each picture converts the point with its own scale, so the comparison is made in design
        // units. The comparison adds 1 or 0.
        count += glm::distance(at(centre + Vec2(x, y)), other.at(centre + Vec2(x, y))) > 30;
      }
    }
    return count;
  }

 private:
  TextureStream pixels_;
  float scale_;
};

// Seat 3's colour settles the others. Clockwise, seats 1, 2, 4 and 3 show red, green, yellow and
// blue; with red at seat 3 the same ring is shifted by one place.
struct Screen {
  IVec2 size;
  playercolor seat3;
  std::array<const char*, 4> hues;  ///< By seat.
};

class PictureTest : public testing::TestWithParam<Screen>, protected test::ViewHarness {
 protected:
  PictureTest() { open(GetParam().size, GetParam().seat3); }
  // Adds a condition to each test of the suite: no error may have been logged. The body runs
  // before the harness base is destroyed, so the log can still be read.
  ~PictureTest() override { EXPECT_THAT(log.errors, testing::IsEmpty()); }

  // Board positions are already scaled to the screen, whereas Picture expects design units, so the
  // scale is divided out.
  Vec2 design(Pos pos, int chess_id = 0) {
    return game.cellPosition(pos, chess_id) / game.ludodefined.globalscale;
  }
};

TEST_P(PictureTest, TheArtLiesOnTheGeometryInEachSeatsColour) {
  const Picture picture(*this, "start");
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const char* hue = GetParam().hues[seat - 1];
    for (int i = 0; i < kRows * kColumns; ++i) {
      const Pos pos(seat, 1 + i / kColumns, 1 + i % kColumns);
      const bool coloured = pos.cell().isInHomeColumn();
      // Two opposite corners, 15 from the centre of a cell that reaches 24, stay clear of its
      // borders and of art in its middle.
      for (const Vec2 corner : {Vec2(-15, -15), Vec2(15, 15)}) {
        EXPECT_EQ(picture.hue(design(pos) + corner), coloured ? hue : "pale") << seat << ": " << i;
      }
    }
    EXPECT_EQ(picture.hue(design({seat, kStart}) + Vec2(0, 21)), hue) << "the start cell's frame";
    EXPECT_EQ(picture.hue(design({seat, kFinish}) * 0.7F), hue);
    for (int id = 1; id <= kChessCount; ++id)
      EXPECT_EQ(picture.hue(design({seat, kHome}, id) + Vec2(11, -8)), hue);
  }
  // Half the screen in design units, less 3, is a point just inside the top right corner.
  const Vec2 corner = Vec2(GetParam().size) / 2.0F / game.ludodefined.globalscale - 3.0F;
  EXPECT_GT(picture.at(corner).b, 40) << "the background fills the screen";
}

TEST_P(PictureTest, AMidGameShowsPropsStacksAndTheConfirmBox) {
  const Picture start(*this);
  layOutMidGame();
  drawer.noticeBarrierStateChanged(4, true);
  drawer.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, {4, 1, 4}, false);
  frame(10);
  const Picture middle(*this, "middle");
  // Among these are a roll prop, a dice prop, an open and a final fence, and the cell where four
  // chessmen are stacked. More than 40 of 169 points must differ at each.
  for (const Pos pos : {Pos(1, 3, 5), Pos(2, 3, 5), Pos(1, 3, 1), Pos(1, 1, 6), Pos(2, 3, 3), Pos(4, 2, 2)}) {
    EXPECT_GT(middle.changes(start, design(pos), 18), 40);
  }
  // The buttons are 33 to either side of the box's middle, which is itself moved 16 to the left of
  // the cell here.
  EXPECT_EQ(middle.hue(design({4, 1, 4}) + Vec2(-33 - 16, -51)), "red");
  EXPECT_EQ(middle.hue(design({4, 1, 4}) + Vec2(33 - 16, -58)), "green");
}

TEST_P(PictureTest, RankAndLeaveMarksShowThroughTheBases) {
  showNames();
  for (const auto& [seat, ranking] : {std::pair{3, 1}, {1, 2}, {2, 3}, {4, 4}})
    drawer.setBaseState(seat, ranking);
  const Picture picture(*this, "end");
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    const Vec2 centre = (design({seat, kHome}, 1) + design({seat, kHome}, 4)) / 2.0F;
    EXPECT_EQ(picture.hue(centre + Vec2(0, 70)), "dark") << seat;
    EXPECT_EQ(picture.hue(centre + Vec2(120, 30)), GetParam().hues[seat - 1]);
  }
  EXPECT_EQ(picture.hue({-237.9F - 25, -242.7F}), "yellow") << "gold";
  float darkest = 255;
  // Where the strokes of the letters fall is not fixed, so the darkest of 40 neighbouring points
  // stands for the name.
  for (int x = -261; x < -221; ++x) darkest = std::min(darkest, picture.at({x, -342}).b);
  EXPECT_LT(darkest, 150) << "a name";
  EXPECT_EQ(picture.hue({-241 + 80, -342}), "pale") << "on its plate";
  for (const Vec2 label : {Vec2(-241, 342), Vec2(241, 342), Vec2(-241, -342), Vec2(241, -342)}) {
    for (const float end : {-111.0F, 111.0F}) {
      EXPECT_EQ(picture.hue(label + Vec2(end, 0)), "pale") << "the plate reaches past the label's end";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, PictureTest,
                         testing::Values(Screen{{360, 640}, COLOR_BLUE, {"red", "green", "blue", "yellow"}},
                                         Screen{{720, 1280}, COLOR_BLUE, {"red", "green", "blue", "yellow"}},
                                         Screen{
                                             {1080, 2340}, COLOR_RED, {"green", "yellow", "red", "blue"}}));

// Both tables get the same calls and the same numbers of frames, so their animations stand at the
// same moment and any difference comes from the layout. The reach of 372 nearly fills the 750
// design units of the width, of which half is 375.
TEST(Resize, LaysTheBoardOutAsIfItHadBeenBuiltForTheNewScreen) {
  const auto midGame = [](test::ViewHarness& table) {
    table.layOutMidGame();
    table.drawer.showPropsConfirm(PROP_TYPE_SET_OBSTACLE, {4, 1, 4}, false);
    table.drawer.noticePlayerTurn(1);
    table.frame(10);
  };
  test::ViewHarness resized;
  resized.open({720, 1280});
  midGame(resized);
  resized.resize({1080, 1920});
  resized.drawer.noticePlayerTurn(2);
  resized.frame(10);
  test::ViewHarness built;
  built.open({1080, 1920});
  midGame(built);
  built.drawer.noticePlayerTurn(2);
  built.frame(10);
  EXPECT_EQ(Picture(resized, "resized").changes(Picture(built), {0, 0}, 372), 0);
}

/// Only as high as the board, since drawing is most of these tests' time.
class AnimationTest : public ViewTest {
 protected:
  AnimationTest() : ViewTest(800) {}
};

TEST_F(AnimationTest, OneShotsShowAndLeaveNoTrace) {
  place(1, 1, {1, 1, 4});
  drawer.showProps(PROP_TYPE_SET_OBSTACLE, PROP_SUB_FINAL, {2, 1, 4});
  // Both notices arrive before a frame runs, so the barrier has to show its opening and be closed
  // again within the 89 frames of a shot.
  const auto openBarrier = [&](int seat) {
    drawer.noticeBarrierStateChanged(seat, true);
    drawer.noticeBarrierStateChanged(seat, false);
  };
  const struct {
    const char* name;
    std::function<void()> play;
    int frames;
    Vec2 where;
  } shots[] = {
      {"hit_left", [&] { drawer.hitChess(1, 1, {}, false); }, 28, {-192 - 40, 48}},
      {"hit_right", [&] { drawer.hitChess(1, 1, {}, true); }, 28, {-192 + 40, 48}},
      {"cry", [&] { drawer.showChessCry(2, 1); }, 14, {279.9F, 284.7F}},
      {"corner", [&] { game.noticePlayerChessBeHit(3, 2); }, 20, {-279.9F - 38, -200.7F}},
      {"arrival", [&] { drawer.chessReachDestnation(1, 1); }, 25, {0, 0}},
      {"blink",
       [&] {
         game.startStopAni({2, 1, 4}, 1, 1);
       },
       12,
       {48, 226}},
      {"barrier1", [&] { openBarrier(1); }, 54, {-170, 0}},
      {"barrier2", [&] { openBarrier(2); }, 54, {0, 170}},
      {"barrier3", [&] { openBarrier(3); }, 54, {0, -170}},
      {"barrier4", [&] { openBarrier(4); }, 54, {170, 0}},
  };
  // The shots share one board and one resting picture. Each must show at its own frame and be gone
  // after 89 frames in total, or it would spoil the comparison for the next.
  const Picture rest(*this);
  for (const auto& [name, play, frames, where] : shots) {
    play();
    frame(frames);
    EXPECT_GT(Picture(*this, name).changes(rest, where, 12), 10) << name;
    frame(89 - frames);
    EXPECT_FALSE(game.isAnimating()) << name;
    EXPECT_EQ(Picture(*this).changes(rest, where, 60), 0) << name;
  }
}

TEST_F(AnimationTest, ABaseLightsUpInItsTurnAlsoAfterItLostAChessman) {
  constexpr Vec2 kRim{-236.3F, 244.3F - 140};
  const Picture dark(*this);
  game.noticePlayerChessBeHit(1, 1);
  // Lets the mark of the lost chessman run out first, so that the change at the rim comes from the
  // turn alone.
  frame(90);
  drawer.noticePlayerTurn(1);
  drawer.highlightPath();
  frame();
  EXPECT_GT(Picture(*this, "turn").changes(dark, kRim, 6), 10);
  drawer.noticePlayerEndTurn();
  EXPECT_EQ(Picture(*this).changes(dark, kRim, 6), 0);
}

TEST_F(AnimationTest, AHopLeavesTheGroundAndALowerChessmanStandsInFront) {
  place(1, 1, {3, 1, 4});
  place(3, 1, {3, 1, 5});
  // The point is 35 above the red chessman and 13 below the blue one, so both cover it and the
  // lower, red one must win.
  EXPECT_EQ(Picture(*this).hue({-48, -192 + 35}), "red");

  place(1, 2, {1, 1, 3});
  drawer.doMoveChess(match.player(1), 2, 3);
  // Stops in the middle of a hop. The reported position is the point on the ground, so red 54
  // above it shows the chessman in the air.
  frame(19);
  EXPECT_EQ(Picture(*this, "hop").hue(*game.chessPosition(1, 2) + Vec2(5, 54)), "red");
}

TEST_F(AnimationTest, EachCornerMarkLiesOnItsChessmansSpot) {
  const Picture rest(*this);
  for (int id = 1; id <= kChessCount; ++id) {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      game.noticePlayerChessBeHit(seat, id);
      // Marks start 20 frames apart, so at the picture seat 1's has run for 80 frames and seat 4's
      // for 20. All four must still be visible, which leaves little room for more frames here.
      frame(20);
    }
    const Picture marked(*this);
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      EXPECT_GT(marked.changes(rest, game.cellPosition({seat, kHome}, id), 36), 60) << seat << "-" << id;
    }
  }
}

TEST_F(AnimationTest, ALandingLeavesAPuffForAMoment) {
  // The first cell on the walk from column 3. The sample lies 12 to its left, behind the chessman
  // as it walks on to the right.
  constexpr Vec2 kPassed{-192, 48};
  place(1, 1, {1, 1, 3});
  const Picture before(*this);
  drawer.doMoveChess(match.player(1), 1, 4);
  frame(32);
  EXPECT_GT(Picture(*this, "puff").changes(before, kPassed + Vec2(-12, 0), 9), 10);
  frame(8);
  EXPECT_EQ(Picture(*this).changes(before, kPassed + Vec2(-12, 0), 9), 0);
}

TEST_F(AnimationTest, TheResourcesThatTheBoardDoesNotUseLoadToo) {
  const Picture before(*this);
  BaseImageNode shadow(context);
  EXPECT_TRUE(shadow.CreateResource(std::string(LudoDefined::props.diceagain), false,
                                    std::string(LudoDefined::shadowmatrial)));
  shadow.SetLocalPosition(Vec3(-192, 48, 0));
  // The shadow material darkens what lies under it to 0.6 of its value: a red of 200 would become
  // 120.
  EXPECT_NEAR(Picture(*this).at({-192, 48}).r, before.at({-192, 48}).r * 0.6, 2);

  engine::TextSetEntity font(log, context.core.files, std::string(LudoDefined::font.default_font));
  EXPECT_GT(font.GetText(font.InsertString("A"), Vec2(22), false, false).GetGlyphList().at(0).size.x, 0);
}

TEST_F(AnimationTest, NodesShareTheirImages) {
  layOutMidGame();
  std::set<const engine::TextureEntity*> textures;
  for (const engine::RenderComponent* render : engine.scene.renders) {
    if (const auto* image = render->GetParameter(engine::ShaderEntity::TEXTURE_DIFFUSE)) {
      textures.insert(std::get<engine::TexturePtr>(*image).get());
    }
  }
  // Makes sure the scene is large enough for the next limit to mean something: over 300 renders
  // must manage with fewer than 45 distinct textures, compared by address.
  EXPECT_GT(engine.scene.renders.size(), 300U);
  EXPECT_LT(textures.size(), 45U);
}

}  // namespace
}  // namespace kelsa::ludo
