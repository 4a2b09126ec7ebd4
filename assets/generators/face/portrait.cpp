/*
 * Paints a head and shoulders with cairo in layers from back to front: room, back hair, body,
 * skin, eyes, nose, mouth, fringe. Each layer covers what lies under it, so the order of the calls
 * in paintPortrait matters. A Pen carries the cairo context, the picture's size and a pose, and
 * the layers differ in which pose they are drawn with. The features of the face mostly follow the
 * head's key points, while hair and clothes have fixed outlines. Symmetrical details are given for
 * one half only and repeated with a mirrored pen.
 */
#include "portrait.h"

#include "pen.h"

namespace kelsa::sitter {
namespace {

constexpr unsigned kSkin = 0xf0bd98, kSkinLight = 0xfddcc0, kSkinShade = 0xc27f5c, kCrease = 0x9c5a40;
constexpr unsigned kHair = 0x54301f, kHairDark = 0x2e1912, kHairLight = 0x9a6238, kLash = 0x2a1712;
constexpr unsigned kJumper = 0xf0b33e, kJumperShade = 0xcf8524, kWhite = 0xffffff;

// The ids index the key points directly, so the head needs at least 105 of them: 104 is the
// highest that this painting uses.
Pen::Points pick(const Head& head, std::initializer_list<int> ids, Point offset = {}) {
  Pen::Points points;
  for (const int id : ids) points.push_back(head.key_points[id] + offset);
  return points;
}

void paintRoom(const Pen& pen) {
  pen.oval({0, 0, 0}, 60, 60).fill({-8, 28, 0}, {0x35708f}, {6, -24, 0}, {0x8cc7bd});
  pen.glow({0, -6, 0}, 24, 26, {0xe4f3df, 0.45});
  // A string of lights, out of focus.
  for (int i = -3; i <= 3; ++i) {
    // The lamps hang along a parabola, lowest near i = -0.6. The one at i = 0 is at (0.8, 21.65),
    // and the last, at i = 3, at (15.5, 26.94).
    const Point lamp(4.9 * i + 0.8, 21.5 + 0.42 * (i + 0.6) * (i + 0.6), 0);
    pen.glow(lamp, 3, 3, {0xffe2a0, 0.3});
    pen.oval(lamp, 0.95, 0.95).fill({0xffefc2, 0.55});
  }
}

void paintBackHair(const Pen& pen) {
  const Pen::Points left{{0, 11.5, -7},   {-5.2, 10.2, -7},  {-8.9, 6, -8},    {-10.2, -0.5, -8.5},
                         {-10.7, -7, -9}, {-9.3, -12.2, -9}, {-5, -13.6, -10}, {0, -13.6, -10}};
  // Runs from the bottom up the left side and stops short of the topmost point, which the loop
  // below then adds once. The mirrored points lead down the other side to the bottom again, so the
  // outline ends where it began.
  Pen::Points outline(left.rbegin(), left.rend() - 1);
  for (const Point point : left) outline.push_back(point * Point(-1, 1, 1));
  pen.curve(outline).fill({0, 8, -3}, {kHair}, {0, -11, -9}, {kHairDark});
}

void paintBody(const Pen& pen, const Pen& head) {
  const auto neckline = [&]() -> const Pen& {
    return pen.curve(
        {{5.2, -15.4, -7}, {3.8, -17.9, -5}, {0, -19, -4}, {-3.8, -17.9, -5}, {-5.2, -15.4, -7}});
  };
  const auto neck = [&]() -> const Pen& {
    // The neck's top edge is placed by the head's pen and the rest by the shoulders' pen. Both add
    // to the path of one cairo context, so the neck stretches between the two when the head turns
    // or tilts against the body.
    head.curve({{3.7, -7, -7}, {-3.7, -7, -7}});
    pen.curve({{-3.5, -12, -7}, {-3.9, -14.2, -7}, {-5.6, -15.6, -7}}).curve({{-5, -21, -4}, {5, -21, -4}});
    return pen.curve({{5.6, -15.6, -7}, {3.9, -14.2, -7}, {3.5, -12, -7}});
  };
  neck().fill({0, -11, -7}, {kSkinShade}, {0, -17.5, -7}, {kSkin});
  // The jumper's outline starts and ends at the neckline's corners, (5.2, -15.4) and (-5.2,
  // -15.4), so the three curves join. Move a corner in all of them.
  neckline()
      .curve({{-5.2, -15.4, -7}, {-10, -17.2, -8}, {-15.2, -19.6, -8}, {-18, -25, -8}, {-19, -34, -8}})
      .curve({{19, -34, -8}, {18, -25, -8}, {15.2, -19.6, -8}, {10, -17.2, -8}, {5.2, -15.4, -7}})
      .fill({-6, -17, -6}, {kJumper}, {8, -33, -6}, {kJumperShade});
  neckline().stroke({kJumperShade}, 1.1);
}

void paintSkin(const Pen& pen, const Head& head) {
  const auto outline = [&]() -> const Pen& {
    // Key points 0 to 32 are the lower contour. The second curve goes on from 32 over the forehead
    // and back to 0, which closes the shape. The forehead's own points are fixed and hidden by the
    // fringe.
    return pen.curve({head.key_points.begin(), head.key_points.begin() + 33})
        .curve({head.key_points[32],
                {6.9, 4.5, -5.5},
                {4, 8, -3},
                {-4, 8, -3},
                {-6.9, 4.5, -5.5},
                head.key_points[0]});
  };
  outline().fill({kSkin});
  outline().inside([&] {
    pen.glow({0, 3.6, 0.5}, 5, 3.4, {kSkinLight, 0.7});
    pen.glow(head.key_points[16] + Point(0, 1.4, 0.8), 2, 1.3, {kSkinLight, 0.6});
    for (const Pen& half : {pen, pen.mirrored()}) {
      half.glow({-8.2, -3, -6}, 3.6, 10, {kSkinShade, 0.65});
      half.glow({-2.6, 0.6, -0.2}, 2.7, 1.8, {kSkinShade, 0.5});
      half.glow({-3.3, -2.1, -0.3}, 2.2, 1.3, {kSkinLight, 0.55});
      half.glow({-4, -3.7, -1}, 2.3, 1.8, {0xee7f72, 0.42});
    }
  });
}

// The one in the picture's left half.
void paintEye(const Pen& pen, const Head& head, double glint_side) {
  // The two lids share the corner points 52 and 55 and run in opposite directions, so that
  // together they enclose the opening that clips the eyeball.
  const Pen::Points upper = pick(head, {52, 53, 72, 54, 55});
  const Pen::Points lower = pick(head, {55, 56, 73, 57, 52});
  const Point pupil = head.key_points[104];
  pen.curve(upper).curve(lower).inside([&] {
    pen.oval(pupil, 2, 2).fill({0xfbf6f0});
    pen.oval(pupil, 0.74, 0.74).fill({0x2f2015});
    pen.oval(pupil, 0.64, 0.64)
        .fill(pupil + Point(0, 0.5, 0), {0x452a15}, pupil - Point(0, 0.6, 0), {0xa9722f});
    pen.oval(pupil, 0.33, 0.33).fill({0x140c08});
    // Centred on the lid's edge and clipped to the opening, so only the lower half of this wide,
    // faint stroke shows, as the lid's shadow on the eye.
    pen.curve(upper).stroke({kLash, 0.2}, 0.6);
    // The mirrored pen flips x, and glint_side undoes that for the highlight. With 1 the offset is
    // -0.25, with -1 it is 0.25 in the mirrored half, which is again to the picture's left, so
    // both eyes catch the same light.
    pen.oval(pupil + Point(-0.25 * glint_side, 0.22, 0), 0.16, 0.16).fill({kWhite, 0.95});
  });
  pen.curve(lower).stroke({kCrease, 0.6}, 0.08);
  pen.curve(upper).stroke({kLash}, 0.17);
  pen.curve({upper[0] + Point(-0.45, 0.28, -0.2), upper[0] + Point(0, 0.1, 0), upper[1], upper[2]})
      .stroke({kLash}, 0.22);
  pen.curve({{-4.4, 0.7, -0.9}, {-3.2, 1.25, -0.2}, {-2, 0.85, -0.2}}).stroke({kCrease, 0.4}, 0.07);
  pen.curve(pick(head, {33, 34, 35, 36, 37})).curve(pick(head, {67, 66, 65, 64, 33})).fill({kHair, 0.92});
}

void paintNose(const Pen& pen, const Head& head) {
  pen.glow(head.key_points[49] + Point(0, 0.1, 0), 1.7, 0.75, {kSkinShade, 0.75});
  for (const Pen& half : {pen, pen.mirrored()}) {
    half.glow({-0.95, -1.9, 0.7}, 0.7, 2.3, {kSkinShade, 0.4});
    half.curve(pick(head, {80, 82, 47}, {0.05, -0.1, 0})).stroke({kCrease, 0.4}, 0.1);
    half.oval({-0.66, -4.17, 1.3}, 0.3, 0.13).fill({0x753c2b, 0.8});
  }
  pen.glow(head.key_points[45] + Point(0, 0.5, -0.3), 0.5, 1.9, {kSkinLight, 0.8});
  pen.glow(head.key_points[46] + Point(0, -0.25, -0.3), 0.75, 0.6, {kSkinLight, 0.9});
}

void paintMouth(const Pen& pen, const Head& head) {
  const Point lower_lip = head.key_points[93];
  const Pen::Points parting = pick(head, {96, 97, 98, 99, 100});
  pen.glow(lower_lip - Point(0, 0.3, 0.2), 1.7, 0.6, {kSkinShade, 0.55});
  pen.curve(pick(head, {84, 85, 86, 87, 88, 89, 90}))
      .curve(pick(head, {90, 91, 92, 93, 94, 95, 84}))
      .fill(head.key_points[87], {0xbd504f}, lower_lip, {0xdd7269});
  pen.glow(lower_lip + Point(0, 0.45, 0), 1, 0.25, {kWhite, 0.35});
  pen.curve(parting).curve(pick(head, {100, 101, 102, 103, 96})).inside([&] {
    pen.oval({0, -7.5, 0.5}, 4, 4).fill({0x4a161c});
    pen.oval(head.key_points[102], 1.4, 0.85).fill({0xd65f66});
    // Drawn after the tongue so as to cover it, and clipped like it, so that the teeth hang from
    // the upper edge of the opening and vanish with it when the mouth closes.
    pen.curve(parting).stroke({0xfffaf2}, 1);
  });
  pen.curve(pick(head, {84, 97, 98, 99, 90})).stroke({0x7c2b2c}, 0.1);
  for (const Pen& half : {pen, pen.mirrored()}) {
    const Point corner = head.key_points[84];
    half.glow(corner + Point(-0.15, 0.05, 0), 0.5, 0.6, {kSkinShade, 0.6});
  }
}

// Parted on one side, and swept over the forehead from there.
void paintFringe(const Pen& pen) {
  const Point parting(2.4, 7, -0.8);
  const Point crown(1.6, 10.8, -6.5);
  // The inner edge runs from the parting to the tip and the outer one from the tip back to the
  // crown. Both need the same number of points, because the strands pair them from opposite ends.
  // At share 0.2 a strand starts at (2.24, 7.76), a fifth of the way from parting to crown, and
  // all strands meet at the tip.
  const auto sweep = [&](const Pen::Points& inner, const Pen::Points& outer) {
    const auto shape = [&]() -> const Pen& { return pen.curve(inner).curve(outer); };
    shape().fill({0, 8, -3}, {kHair}, {0, -14, -7}, {kHairDark});
    shape().inside([&] {
      pen.glow(glm::mix(inner[1], outer[outer.size() - 2], 0.5), 4.5, 2.2, {kHairLight, 0.6});
      for (const double share : {0.2, 0.42, 0.62, 0.8}) {
        Pen::Points strand;
        for (std::size_t i = 0; i < inner.size(); ++i)
          strand.push_back(glm::mix(inner[i], outer.rbegin()[i], share));
        pen.curve(strand).stroke({kHairLight, 0.3}, 0.12);
      }
    });
  };
  sweep({parting, {-1.4, 4.9, 0.4}, {-5.4, 2.9, -1.8}, {-7.1, -0.6, -5}, {-7.4, -6, -6}, {-6.2, -11.8, -6.5}},
        {{-6.2, -11.8, -6.5},
         {-9.9, -7.5, -7.5},
         {-10, -0.3, -7.5},
         {-8.5, 6.3, -7},
         {-4.2, 10.3, -6.5},
         crown});
  sweep({parting, {4.6, 5, -1}, {6.3, 2.4, -3.2}, {7.2, -1, -5.5}, {7.4, -6, -6}, {6.2, -11.8, -6.5}},
        {{6.2, -11.8, -6.5}, {9.9, -7.5, -7.5}, {10, -0.3, -7.5}, {8.8, 5.6, -7}, {5.6, 9.5, -6.5}, crown});
}

}  // namespace

void paintPortrait(cairo_t* cairo, glm::dvec2 size, const Head& head) {
  const Pen pen(cairo, size, head.pose);
  // The room has a pose of its own, far behind the sitter, so it stays still when the head moves.
  paintRoom({cairo, size, {.position = {0, 0, -50}}});
  paintBackHair(pen);
  paintBody({cairo, size, head.shoulders}, pen);
  paintSkin(pen, head);
  paintEye(pen, head, 1);
  paintEye(pen.mirrored(), head, -1);
  paintNose(pen, head);
  paintMouth(pen, head);
  paintFringe(pen);
}

}  // namespace kelsa::sitter
