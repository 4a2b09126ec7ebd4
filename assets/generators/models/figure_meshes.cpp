/*
 * Builds the figure's meshes from simple surfaces: ellipsoids, tubes and lathed profiles, each a
 * function from a point of the unit square to a point in space. Every public function fills a
 * Builder, which starts from the skeleton, appends each surface as a grid of cells and spreads its
 * vertices over a chain of joints. Limbs are described for the left side only and mirrored. The
 * head and the face layers finally get texture coordinates projected from the front, so that their
 * pictures line up.
 */
#include "assets/generators/models/figure.h"
#include "assets/generators/models/kit/shapes.h"

namespace kelsa::modelling::figure {
namespace {

using namespace engine;

// The skull, the hair and the face's projection are all measured from here. The sprout and its
// leaves have heights of their own, and must be moved along by hand.
constexpr Vec3 kHeadCenter{0, 0.93F, 0};
constexpr Vec3 kHeadRadii{0.262F, 0.232F, 0.235F};
constexpr float kFaceSpan = 0.54F;  // The width and height that the face's pictures cover.

// Areas of the body's and the hair's texture.
constexpr Rect kCoat{{0, 0.01F}, {1, 0.49F}};
constexpr Rect kSleeve{{0.05F, 0.52F}, {0.2F, 0.98F}};
constexpr Rect kStocking{{0.3F, 0.52F}, {0.45F, 0.98F}};
constexpr Rect kBoot{{0.55F, 0.52F}, {0.7F, 0.98F}};
constexpr Rect kWool{{0.8F, 0.55F}, {0.95F, 0.95F}};
constexpr Rect kLock{{0.1F, 0.03F}, {0.6F, 0.97F}};
constexpr Rect kRoots{{0.1F, 0.03F}, {0.6F, 0.1F}};
constexpr Rect kLeaf{{0.85F, 0.1F}, {0.9F, 0.9F}};

/// A mesh in the making. Each piece is skinned along a chain of up to four joints.
struct Builder {
  void add(const Shape& shape, IVec2 cells, Rect area, const std::vector<int>& chain) {
    // Remembers where the new piece begins, so that earlier pieces keep the skinning of their own
    // chains.
    const std::size_t first = file.vertices.size();
    addShape(file, shape, cells, area);
    for (std::size_t i = first; i < file.vertices.size(); ++i) skin(file.vertices[i], chain);
  }

  /// Takes the left one.
  void addPair(const Shape& shape, IVec2 cells, Rect area, std::vector<int> chain) {
    add(shape, cells, area, chain);
    // Joints before ArmL lie on the middle line and serve both sides, so they stay. HandL, 6,
    // becomes HandR, 12. The chain must not name right joints already.
    for (int& joint : chain) joint += joint >= ArmL ? kToRight : 0;
    add(mirrored(shape), cells, area, chain);
  }

  // Each joint takes over from those before it around the plane across its own place.
  void skin(MeshVertex& vertex, const std::vector<int>& chain) const {
    // The weights add up to 1 only if a new vertex comes with its whole weight in the first slot,
    // as just the later slots are set here.
    vertex.bones[0] = chain[0];
    for (int k = 1; k < std::ssize(chain); ++k) {
      const Vec3 joint = rest[chain[k]][3];
      // The distance past the joint, along the direction from the previous one, so two neighbours
      // in a chain must not share a place. On the plane the weight is split evenly; 0.025 beyond
      // it the joint has 0.84 and the one before it 0.16.
      const float beyond =
          glm::dot(vertex.position - joint, glm::normalize(joint - Vec3(rest[chain[k - 1]][3])));
      const float share = glm::smoothstep(-0.05F, 0.05F, beyond);
      vertex.weights *= 1 - share;
      vertex.weights[k] = share;
      vertex.bones[k] = chain[k];
    }
  }

  ModelFile file = skeleton();
  // Must stay declared after the file, from whose joints it is initialised.
  std::vector<Mat4> rest = restMatrices(file.joints);
};

// An egg with full cheeks.
Vec3 skull(Vec2 at) {
  Vec3 point = ellipsoid({}, kHeadRadii)(at);
  // Widens the lower half and narrows the upper: at 0.1 below the centre x grows by 3.5%, at 0.2
  // above it shrinks by 7%.
  point.x *= 1 - 0.35F * point.y;
  return kHeadCenter + point;
}

// The back of the head takes the plain edge of the picture.
ModelFile seenFromTheFront(ModelFile mesh) {
  for (MeshVertex& vertex : mesh.vertices) {
    const Vec3 offset = (vertex.position - kHeadCenter) / kFaceSpan;
    // Up in space is down in the picture, hence the minus. Points more than 0.054 behind the
    // centre all take the row at 0.1.
    vertex.uv = {0.5F + offset.x, offset.z < -0.1F ? 0.1F : 0.5F - offset.y};
  }
  return mesh;
}

/// Degrees from the front towards the figure's left, and down from the crown.
Vec3 onHair(float around, float down) {
  // The middle of the square's width is the front. 90 degrees around and 90 down give (0.75, 0.5),
  // the figure's left side at mid-height.
  const Vec2 at(0.5F + around / 360, down / 180);
  return ellipsoid(kHeadCenter + Vec3(0, 0.01F, -0.005F), {0.28F, 0.25F, 0.25F})(at);
}

Shape lockOfHair(float around, float length, float width, float curl) {
  constexpr float kWidths[] = {0.0F, 0.62F, 0.92F, 1.0F, 0.92F, 0.62F, 0.0F};
  std::vector<Vec4> path;
  for (const float share : kWidths) {
    // The 6 is the number of widths less one, so that this runs from 0 to 1; change both together.
    // The curl grows with its square, so a lock stays straight near the crown and bends mostly at
    // its tip.
    const float along = static_cast<float>(path.size()) / 6;
    Vec3 point = onHair(around + curl * along * along, 2 + length * along);
    const float hang = std::max(kHeadCenter.y - point.y, 0.0F);  // Long hair falls clear of the cheeks.
    // Pushes outwards only, in x and z: 0.1 below the head's centre a point moves out by 13%.
    point *= Vec3(1 + 1.3F * hang, 1, 1 + 1.3F * hang);
    path.emplace_back(point, share * width);
  }
  return tube(path, onHair(around, length / 2) - kHeadCenter, 0.36F);
}

}  // namespace

ModelFile head() {
  Builder mesh;
  mesh.add(skull, {40, 28}, {}, {Head});
  return seenFromTheFront(mesh.file);
}

ModelFile faceLayer(int layer) {
  Builder mesh;
  // The same cells as the head's, so that it never dips below them.
  const auto film = [&](Vec2 at) {
    // Cells 12 to 28 across and 10 to 21 down of the head's 40 by 28 grid. If the head's cells
    // change, these numbers must follow. The shift is along z alone, so the projected texture
    // coordinates stay those of the face beneath.
    return skull((Vec2(12, 10) + at * Vec2(16, 11)) / Vec2(40, 28)) +
           Vec3(0, 0, 0.0006F * static_cast<float>(layer));
  };
  mesh.add(film, {16, 11}, {}, {Head});
  return seenFromTheFront(mesh.file);
}

ModelFile hair() {
  Builder mesh;
  constexpr IVec2 kLockCells{12, 18};
  mesh.add(ellipsoid(kHeadCenter + Vec3(0, 0.022F, -0.035F), {0.272F, 0.236F, 0.232F}), {24, 16}, kRoots,
           {Head});
  // Each holds the angle around, the length in degrees and the curl.
  for (const Vec3 bang :
       {Vec3(-46, 86, -8), Vec3(-22, 73, -7), Vec3(3, 81, -5), Vec3(26, 72, 6), Vec3(47, 85, 8)}) {
    mesh.add(lockOfHair(bang.x, bang.y, 0.066F, bang.z), kLockCells, kLock, {Head});
  }
  for (const float around : {72.0F, 96.0F, 120.0F, 144.0F, 168.0F}) {
    mesh.addPair(lockOfHair(around, 134, 0.078F, -9), kLockCells, kLock, {Head});
  }
  mesh.add(tube({{0, 1.17F, 0, 0.011F}, {0.004F, 1.23F, 0, 0.009F}, {0, 1.27F, 0, 0.008F}}), {8, 6}, kLeaf,
           {Head, Sprout});
  // Sprout is a middle joint, so both leaves of the pair hang on it.
  mesh.addPair(
      tube(
          {{0, 1.26F, 0, 0}, {0.03F, 1.292F, 0, 0.025F}, {0.075F, 1.308F, 0, 0.028F}, {0.125F, 1.298F, 0, 0}},
          {0, 0.4F, 1}, 0.4F),
      {12, 12}, kLeaf, {Sprout});
  return mesh.file;
}

ModelFile hands() {
  Builder mesh;
  // The hand begins at x = 0.29, inside the sleeve that reaches to 0.318, so no gap opens at the
  // wrist.
  mesh.addPair(tube({{0.29F, 0.49F, 0, 0.025F},
                     {0.325F, 0.462F, 0, 0.036F},
                     {0.355F, 0.438F, 0, 0.04F},
                     {0.378F, 0.42F, 0, 0.027F},
                     {0.384F, 0.415F, 0, 0}},
                    {0, 0, 1}, 0.8F),
               {14, 14}, {}, {HandL});
  mesh.addPair(tube({{0.335F, 0.46F, 0, 0.018F},
                     {0.358F, 0.482F, 0.008F, 0.016F},
                     {0.371F, 0.492F, 0.011F, 0.011F},
                     {0.375F, 0.495F, 0.012F, 0}}),
               {10, 8}, {}, {HandL});
  return mesh.file;
}

ModelFile clothes() {
  Builder mesh;
  const Shape round_coat = lathe({{0, 0.73F},
                                  {0.085F, 0.7F},
                                  {0.128F, 0.63F},
                                  {0.145F, 0.54F},
                                  {0.172F, 0.45F},
                                  {0.2F, 0.37F},
                                  {0.213F, 0.32F},
                                  {0.18F, 0.305F},
                                  {0, 0.33F}});
  const Shape coat = [=](Vec2 at) { return round_coat(at) * Vec3(1, 1, 0.85F); };
  mesh.add(coat, {32, 32}, kCoat, {Hips, Spine});
  for (const float down : {0.34F, 0.45F, 0.56F}) {
    // Centred on the coat's own front, so the buttons follow its profile, and they share its chain
    // so that they bend with it.
    mesh.add(ellipsoid(coat({0.5F, down}), {0.016F, 0.016F, 0.009F}), {10, 6}, kWool, {Hips, Spine});
  }
  mesh.addPair(tube({{0.07F, 0.665F, 0, 0},
                     {0.1F, 0.642F, 0, 0.045F},
                     {0.16F, 0.595F, 0, 0.048F},
                     {0.215F, 0.55F, 0, 0.049F},
                     {0.28F, 0.498F, 0, 0.055F},
                     {0.312F, 0.472F, 0, 0.053F},
                     {0.318F, 0.467F, 0, 0}}),
               {16, 24}, kSleeve, {ArmL, ForearmL});
  mesh.addPair(tube({{0.075F, 0.38F, 0, 0.05F}, {0.075F, 0.24F, 0, 0.043F}, {0.075F, 0.11F, 0, 0.038F}}),
               {14, 12}, kStocking, {ThighL, ShinL});

  const Shape shaft = lathe({{0, 0.165F},
                             {0.053F, 0.172F},
                             {0.055F, 0.145F},
                             {0.051F, 0.11F},
                             {0.055F, 0.08F},
                             {0.062F, 0.05F},
                             {0.064F, 0.02F},
                             {0.06F, 0},
                             {0, 0}});
  const auto boot = [=](Vec2 at) {
    const Vec3 point = shaft(at);
    // Only low points at the front move: at height 0.02 and z 0.064 the full 0.05, above 0.11 or
    // behind -0.03 nothing. So the round shaft gains a toe and keeps its heel.
    const float toe = (1 - glm::smoothstep(0.04F, 0.11F, point.y)) * glm::smoothstep(-0.03F, 0.06F, point.z);
    return point + Vec3(0.075F, 0, 0.05F * toe);
  };
  mesh.addPair(boot, {20, 24}, kBoot, {ShinL, FootL});

  mesh.add(lathe({{0.05F, 0.745F}, {0.11F, 0.735F}, {0.13F, 0.7F}, {0.115F, 0.665F}, {0.05F, 0.66F}}),
           {24, 12}, kWool, {Spine});
  // Added singly, as it hangs on the figure's left alone.
  mesh.add(tube({{0.05F, 0.69F, 0.095F, 0.02F},
                 {0.068F, 0.64F, 0.112F, 0.03F},
                 {0.085F, 0.57F, 0.118F, 0.034F},
                 {0.092F, 0.535F, 0.122F, 0.032F},
                 {0.093F, 0.528F, 0.123F, 0}},
                {0.5F, 0, 1}, 0.4F),
           {12, 14}, kWool, {Spine});
  return mesh.file;
}

}  // namespace kelsa::modelling::figure
