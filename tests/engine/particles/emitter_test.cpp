/*
 * Checks where particles start, how many are alive over time and how a single one changes with
 * age. The first tests need no emitter: they draw StartValues straight from Affectors with a
 * seeded Random. The typed tests put the same expectations to CpuEmitter and GpuEmitter, set up
 * through set, driven through Update and read through count and records. OneParticle reads the
 * computed state in the sprites of a CpuEmitter instead. The seeds are fixed, so a statistical
 * tolerance that holds once holds on the next run too.
 */
#include <functional>
#include <set>

#include <gmock/gmock.h>

#include "engine/particles/cpu_emitter.h"
#include "engine/particles/gpu_emitter.h"

namespace kelsa::test {
namespace {

using namespace engine;
using enum Quantity;
using testing::ElementsAreArray;

constexpr float kClose = 1e-4F;

// The range has equal ends, so whatever share is drawn the result is exactly value.
void set(ParticleEmitter& emitter, Quantity quantity, float value) {
  emitter.affectors.add(ValueAffector{quantity, 0, Range<Vec4>{Vec4(value), Vec4(value)}});
}

void run(ParticleEmitter& emitter, int steps, float span) {
  for (int i = 0; i < steps; ++i) emitter.Update(span);
}

// Counts the axes on which the point lies on the surface of a box centred at the origin: 0 inside,
// 1 on a face, 2 on an edge, 3 at a corner, and -1 outside. With half (1, 2, 0.5) the point (1, 2,
// 0) leaves the gaps (0, 0, 0.5) and gives 2. A point outside by less than kClose still counts as
// touching, so rounding does not fail it.
int sidesTouched(Vec3 point, Vec3 half) {
  const Vec3 gap = half - glm::abs(point);
  if (std::min({gap.x, gap.y, gap.z}) < -kClose) return -1;
  return (gap.x < kClose) + (gap.y < kClose) + (gap.z < kClose);
}

// Two right triangles in the plane z = 0; the one from x = 2 on has three times the area.
MeshAffector twoTriangles(MeshAffector::From from) {
  VertexStream vertices;
  vertices.SetVertexType(ShaderEntity::ATTRIBUTE_POSITION, 2);
  for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(2, 0), Vec2(5, 0), Vec2(2, 1)}) {
    vertices.PushVertexData(ShaderEntity::ATTRIBUTE_POSITION, corner);
  }
  // The middle triangle 1, 1, 1 has no area. It must get no share of the particles, or the mean
  // would be pulled towards (1, 0).
  const IndicesStream indices{0, 1, 2, 1, 1, 1, 3, 4, 5};
  MeshAffector shape;
  shape.addMesh(vertices, &indices);
  shape.from = from;
  return shape;
}

// -1 outside both triangles.
int edgesTouched(Vec3 point) {
  // Either triangle is mapped onto the unit right triangle; 1.5 lies in the empty strip between x
  // = 1 and x = 2. The weights are barycentric, and a zero weight means the point is on the
  // opposite edge. Passing 1 - weights with a half size of 1 makes each gap equal to its weight,
  // so (3.5, 0, 0) has weights (0.5, 0, 0.5) and touches one edge, while a vertex touches two.
  const Vec2 at = point.x < 1.5F ? Vec2(point) : Vec2((point.x - 2) / 3, point.y);
  const Vec3 weights(at, 1 - at.x - at.y);
  return point.z == 0 ? sidesTouched(Vec3(1) - weights, Vec3(1)) : -1;
}

// Draws many starts from each shape and checks three things: each point obeys the shape's rule,
// their average is near the expected centre, and they are not all in a few places.
TEST(Shapes, ParticlesStartWhereTheShapeSaysAndFillItEvenly) {
  struct Case {
    const char* name;
    ShapeAffector shape;
    std::function<bool(Vec3 position, Vec3 direction)> holds;
    Vec3 mean;
  };
  const Vec3 c(1, 2, 3);
  const Vec3 size(2, 4, 1);
  const auto offAxis = [=](Vec3 p) { return std::hypot(p.x - c.x, p.z - c.z); };
  const auto near = [](float a, float b) { return std::abs(a - b) < kClose; };
  // The radius is 1 at the base and the sides open at 45 degrees, so at height h it is 1 + h,
  // which the volume and mantle rules test. The mantle's mean height 0.707 is 1 times cos 45
  // degrees, which fits a length of 2 measured along the slope with starts spread evenly over it.
  const auto cone = [=](ConeAffector::From from, float arc = 360) {
    return ConeAffector{c, 1, 2, 45, arc, from};
  };
  const auto box = [=](BoxAffector::From from) { return BoxAffector{c, size, from}; };
  // The centroids (1/3, 1/3) and (3, 1/3) weighted by the area shares 0.25 and 0.75. The vertex
  // and edge cases expect the same mean, so a triangle is to be chosen by area there too, and then
  // its corners or edges with equal chance.
  const Vec3 mesh_mean(0.25F / 3 + 0.75F * 3, 1.0F / 3, 0);
  // Means that are not the centre come from geometry: a solid half ball has its centroid at 3/8 of
  // the radius, here 0.75, and a half circle of radius 1 has it at 2 / pi, about 0.637.
  const Case cases[] = {
      {"sphere", SphereAffector{c, 2}, [=](Vec3 p, Vec3) { return glm::distance(p, c) <= 2; }, c},
      {"shell", SphereAffector{c, 2, true},
       [=](Vec3 p, Vec3 d) { return near(glm::distance(p, c + d * 2.0F), 0); }, c},
      {"hemisphere", SphereAffector{c, 2, false, true},
       [=](Vec3 p, Vec3) { return p.y >= c.y && glm::distance(p, c) <= 2; }, c + Vec3(0, 0.75F, 0)},
      {"cone base", cone(ConeAffector::From::Base),
       [=](Vec3 p, Vec3 d) { return p.y == c.y && offAxis(p) <= 1 && d.y > 0.7F; }, c},
      {"half a rim", cone(ConeAffector::From::Rim, 180),
       [=](Vec3 p, Vec3 d) { return near(offAxis(p), 1) && p.z >= c.z && near(d.y, 0.7071F); },
       c + Vec3(0, 0, 0.637F)},
      {"cone volume", cone(ConeAffector::From::Volume),
       [=](Vec3 p, Vec3) { return p.y >= c.y && p.y <= c.y + 2 && offAxis(p) <= 1 + p.y - c.y + kClose; },
       c + Vec3(0, 0.85F, 0)},
      {"mantle", cone(ConeAffector::From::Mantle),
       [=](Vec3 p, Vec3) { return near(offAxis(p), 1 + p.y - c.y); }, c + Vec3(0, 0.707F, 0)},
      {"box", box(BoxAffector::From::Volume),
       [=](Vec3 p, Vec3) { return sidesTouched(p - c, size * 0.5F) >= 0; }, c},
      {"faces", box(BoxAffector::From::Faces),
       [=](Vec3 p, Vec3) { return sidesTouched(p - c, size * 0.5F) >= 1; }, c},
      {"edges", box(BoxAffector::From::Edges),
       [=](Vec3 p, Vec3) { return sidesTouched(p - c, size * 0.5F) >= 2; }, c},
      {"mesh vertices", twoTriangles(MeshAffector::From::Vertices),
       [](Vec3 p, Vec3) { return edgesTouched(p) == 2; }, mesh_mean},
      {"mesh edges", twoTriangles(MeshAffector::From::Edges),
       [](Vec3 p, Vec3) { return edgesTouched(p) >= 1; }, mesh_mean},
      {"mesh triangles", twoTriangles(MeshAffector::From::Triangles),
       [](Vec3 p, Vec3 d) { return edgesTouched(p) >= 0 && d == Vec3(0, 0, 1); }, mesh_mean},
  };
  constexpr int kParticles = 2000;
  for (const auto& [name, shape, holds, mean] : cases) {
    SCOPED_TRACE(name);
    Affectors affectors;
    affectors.add(shape);
    Random random(1);
    Vec3 sum(0.0F);
    std::set<float> places;
    for (int i = 0; i < kParticles; ++i) {
      const StartValues start = affectors.pickStart(random);
      // ASSERT leaves the test at the first bad point, so a wrong shape does not report up to 2000
      // failures.
      ASSERT_TRUE(holds(start.position, start.direction));
      sum += start.position;
      places.insert(start.position.x);
    }
    EXPECT_LT(glm::distance(sum / float{kParticles}, mean), 0.1F);
    // A shape that put each particle at its centre would pass the mean check. Four is the most the
    // mesh vertices can give, as their x values are just 0, 1, 2 and 5.
    EXPECT_GE(places.size(), 4U);
  }
}

// The second field of a ValueAffector decides how many components of the range count, as the
// expectations show: 0 takes one, 1 takes two, so the 9s in the velocity are ignored, and 2 takes
// three, so alpha stays 1. The 7 is no known choice and the lifetime keeps its default of 1.
TEST(Affectors, ValuesComeFromTheirRanges) {
  Affectors affectors;
  affectors.add(ValueAffector{Speed, 0, Range<Vec4>{Vec4(2), Vec4(3)}});
  affectors.add(ValueAffector{Velocity, 1, Range<Vec4>{{4, 0, 9, 9}, {5, 0, 9, 9}}});
  affectors.add(ValueAffector{Color, 2, Range<Vec4>{{1, 0, 0, 0}, {0, 1, 0, 0}}});
  affectors.add(ValueAffector{Size, 0, Range<Vec4>{{2, 0, 0, 0}, {4, 0, 0, 0}}});
  affectors.add(ValueAffector{Lifetime, 7, Range<Vec4>{Vec4(5), Vec4(5)}});
  affectors.add(AnimationAffector{.tiles = {4, 4}, .single_row = true, .row = {1, 2}, .start_frame = {3, 3}});
  Random random(1);
  std::set<float> rows;
  for (int i = 0; i < 50; ++i) {
    const StartValues start = affectors.pickStart(random);
    EXPECT_NEAR(start.velocity.x, 4.5F, 0.5F);
    // With no shape the direction is up, so the speed of 2 to 3 arrives in y and adds to the
    // velocity's 0.
    EXPECT_NEAR(start.velocity.y, 2.5F, 0.5F);
    EXPECT_EQ(start.velocity.z, 0);
    // Red falls from 1 to 0 while green rises from 0 to 1. Their sum stays 1 only if one random
    // share serves all components.
    EXPECT_NEAR(start.color.r + start.color.g, 1, kClose);
    EXPECT_EQ(start.color.a, 1);
    EXPECT_EQ(start.size.x, start.size.y);
    EXPECT_NEAR(start.size.x, 3, 1);
    EXPECT_EQ(start.lifetime, 1);
    EXPECT_EQ(start.frame.x, 3);
    rows.insert(start.frame.y);
  }
  // Both ends of the row range can be drawn.
  EXPECT_EQ(rows, (std::set<float>{1, 2}));
}

template <class Emitter>
class Emitters : public testing::Test {};
using Kinds = testing::Types<CpuEmitter, GpuEmitter>;
TYPED_TEST_SUITE(Emitters, Kinds);

// Births are due every 0.25 seconds in the Continus cases, the first at 0 and one exactly at the
// end of a step included: 0, 0.25 and 0.5 make 3 after the first half second. After 1.5 seconds
// seven are born; with Normal the two older than 1.125 are gone and 5 remain, with Live the limit
// of 6 holds. The times used are exact in binary, so no count hangs on rounding.
TYPED_TEST(Emitters, SpawnAndLifeTypesDecideHowManyLive) {
  struct Case {
    SpawnType spawn;
    LifeType life;
    std::vector<std::size_t> counts;  // After each half second.
  };
  const Case cases[] = {
      {SpawnType::OneShot, LifeType::Normal, {6, 6, 0, 0, 0}},
      {SpawnType::OneShot, LifeType::Loop, {6, 6, 6, 6, 6}},
      {SpawnType::OneShotLoop, LifeType::Normal, {6, 6, 0, 6, 6}},
      {SpawnType::OneShotLoop, LifeType::Live, {6, 6, 6, 6, 6}},
      {SpawnType::Continus, LifeType::Normal, {3, 5, 5, 5, 5}},
      {SpawnType::Continus, LifeType::Live, {3, 5, 6, 6, 6}},
  };
  for (const auto& [spawn, life, expected] : cases) {
    TypeParam emitter(1);
    emitter.spawn_type = spawn;
    emitter.life_type = life;
    set(emitter, Count, 6);
    set(emitter, Rate, 4);
    set(emitter, Period, 1.75F);
    set(emitter, Lifetime, 1.125F);
    std::vector<std::size_t> counts;
    while (counts.size() < expected.size()) {
      emitter.Update(0.5F);
      counts.push_back(emitter.count());
    }
    EXPECT_EQ(counts, expected) << "spawn " << static_cast<int>(spawn) << ", life " << static_cast<int>(life);
  }
}

// The mean rate of 100 over 40 seconds gives 4000, and a lifetime of 100 lets none die. The rate
// has to be drawn anew along the way, since one draw for the whole run could end anywhere from 0
// to 8000.
TYPED_TEST(Emitters, ARangeOfRatesAveragesItsMiddle) {
  TypeParam emitter(1);
  emitter.affectors.add(ValueAffector{Rate, 0, Range<Vec4>{Vec4(0), Vec4(200)}});
  set(emitter, Lifetime, 100);
  run(emitter, 40, 1);
  EXPECT_NEAR(emitter.count(), 4000, 400);
}

// Uses the defaults, 100 births a second and a lifetime of 1. The births from 0 to 0.49 make 50.
// Time spent disabled does not age them, so after 0.75 more seconds the clock is at 1.245 and the
// 25 born up to 0.24 are dead. Spans ending in 5 thousandths stop midway between two births.
TYPED_TEST(Emitters, StopLetsTheLivingDieAndDisableFreezesThem) {
  TypeParam emitter(1);
  emitter.Update(0.495F);
  emitter.Disable();
  emitter.Update(5);
  EXPECT_EQ(emitter.count(), 50U);
  emitter.Enable();
  emitter.Stop();
  emitter.Update(0.75F);
  EXPECT_EQ(emitter.count(), 25U);
  emitter.Update(5);
  emitter.Start();
  emitter.Update(0.095F);
  EXPECT_EQ(emitter.count(), 10U);
}

TYPED_TEST(Emitters, ARunDependsOnTheSeedAloneAndResetRepeatsIt) {
  const auto play = [](ParticleEmitter& emitter) {
    run(emitter, 3, 0.1F);
    const auto bytes = emitter.records().bytes;
    // A copy, because the emitter goes on to change its records.
    return std::vector(bytes.begin(), bytes.end());
  };
  TypeParam emitter(1), twin(1), other(2);
  const auto first = play(emitter);
  EXPECT_EQ(play(twin), first);
  EXPECT_NE(play(other), first);
  emitter.Stop();
  emitter.Reset();
  EXPECT_EQ(emitter.count(), 0U);
  // Equality here needs Reset to rewind the random numbers and also to undo the Stop above.
  EXPECT_EQ(play(emitter), first);
}

TYPED_TEST(Emitters, ReservedRoomLastsForEver) {
  for (const SpawnType spawn : {SpawnType::Continus, SpawnType::OneShotLoop}) {
    TypeParam emitter(1);
    emitter.spawn_type = spawn;
    set(emitter, Period, 0.3F);
    emitter.reserve();
    emitter.Update(0);
    const std::byte* memory = emitter.records().bytes.data();
    run(emitter, 100, 0.037F);
    // An unchanged address over 3.7 seconds of births and deaths, about twelve periods of the
    // looping burst, shows that the records were not reallocated.
    EXPECT_EQ(emitter.records().bytes.data(), memory);
  }
}

TYPED_TEST(Emitters, AbsurdSpansAndRatesStayBounded) {
  TypeParam emitter(1);
  // Negative and non-finite spans are ignored entirely, without even the birth due at time 0.
  for (const float span : {-1.0F, NAN, INFINITY}) emitter.Update(span);
  EXPECT_EQ(emitter.count(), 0U);
  emitter.Update(1e30F);
  // A huge but finite span must end in the steady state, rate 100 times lifetime 1, without
  // working through each birth on the way.
  EXPECT_NEAR(emitter.count(), 100, 1);
  set(emitter, Rate, 0);
  emitter.Update(2);
  EXPECT_EQ(emitter.count(), 0U);
  set(emitter, Rate, 1e30F);
  emitter.Update(0.5F);
  EXPECT_EQ(emitter.count(), ParticleEmitter::kMaxParticles);
}

// The burst happens at time 0 and 0.75 is below the default lifetime of 1, so nothing is born or
// dies during the three steps. Only the elapsed time beside the records moves on.
TEST(GpuEmitter, LeavesItsRecordsAloneBetweenBirthsAndDeaths) {
  GpuEmitter emitter(1);
  emitter.spawn_type = SpawnType::OneShot;
  emitter.Update(0);
  const auto revision = emitter.revision();
  run(emitter, 3, 0.25F);
  EXPECT_EQ(emitter.revision(), revision);
  EXPECT_EQ(emitter.records().seconds_since, 0.75F);
}

// One particle that starts at (1, 0, 0), goes up at 2 a second and lives for 2 seconds.
class OneParticle : public testing::Test {
 protected:
  OneParticle() {
    emitter.spawn_type = SpawnType::OneShot;
    set(emitter, Count, 1);
    set(emitter, Speed, 2);
    set(emitter, Lifetime, 2);
    emitter.affectors.add(BoxAffector{{1, 0, 0}, Vec3(0.0F)});
  }

  // Replays the particle from its birth in 50 steps, so a test can change the modifier and call
  // again. The result refers into the emitter's sprites; read it before the next call.
  const ParticleState& after(float seconds) {
    emitter.Reset();
    run(emitter, 50, seconds / 50);
    return emitter.sprites().front().state;
  }

  CpuEmitter emitter{1};
};

TEST_F(OneParticle, MovesAsItsForcesSay) {
  using enum ParticleParam;
  emitter.modifier.gravity = {0, -10, 1};
  // After one second the speed gives y = 2 and gravity adds half of (0, -10, 1).
  EXPECT_LT(glm::distance(after(1).position, Vec3(1, -3, 0.5F)), kClose);

  // Expected places after one second. An acceleration a adds a / 2, and damping turns the speed
  // into 2 * exp(-t). The radial pull points away from the origin and tilts as the particle
  // climbs, so x gains 0.08 and not 0.1.
  const std::tuple<ParticleParam, float, Vec3> cases[] = {
      {ForceX, 2, {2, 2, 0}},
      {ForceY, 2, {1, 3, 0}},
      {ForceZ, 2, {1, 2, 1}},
      {LinearVelocity, 3, {1, 5, 0}},
      {LinearAccel, 2, {1, 3, 0}},
      {Damping, 1, {1, 2 * (1 - std::exp(-1.0F)), 0}},
      {TangentAccel, 0.2F, {1, 2, -0.1F}},
      {RadialAccel, 0.2F, {1.08F, 2.05F, 0}},
  };
  for (const auto& [param, base, expected] : cases) {
    // Clears gravity and the previous case, which would otherwise add to this one.
    emitter.modifier = {};
    emitter.modifier[param].base = base;
    EXPECT_LT(glm::distance(after(1).position, expected), 0.01F) << static_cast<int>(param);
  }
}

// Keys run over the share of the lifetime, so 0.5 seconds of 2 is 0.25. The curve falls from 1 to
// 0 and gives 0.75 there, though its keys are added in reverse. A second addCurve or addGradient
// call must extend the first one.
TEST_F(OneParticle, FollowsCurveGradientAndMultiplier) {
  auto& scale = emitter.modifier[ParticleParam::Scale];
  scale.base = 2;
  scale.multiplier = 3;
  scale.addCurve().add({1, 0});
  scale.addCurve().add({0, 1});
  emitter.modifier.addGradient().add({0, {1, 0, 0}});
  emitter.modifier.addGradient().add({0.5F, {0, 0, 1}});
  EXPECT_NEAR(after(0.5F).size.x, 2 * 0.75F * 3, kClose);
  EXPECT_LT(glm::distance(after(0.5F).color, Vec4(0.5F, 0, 0.5F, 1)), kClose);
  EXPECT_EQ(after(1.5F).color, Vec4(0, 0, 1, 1));
}

// At 2.5 seconds a looping particle is 0.5 into its second life, hence y = 1 and a quarter of the
// way to black. A living one keeps climbing to 5 and holds the last colour.
TEST_F(OneParticle, LoopsOrLivesOnPastItsLifetime) {
  emitter.modifier.addGradient().add({0, Vec3(1.0F)});
  emitter.modifier.addGradient().add({1, Vec3(0.0F)});
  emitter.life_type = LifeType::Loop;
  EXPECT_NEAR(after(2.5F).position.y, 1, kClose);
  EXPECT_NEAR(after(2.5F).color.r, 0.75F, kClose);
  emitter.life_type = LifeType::Live;
  EXPECT_NEAR(after(2.5F).position.y, 5, kClose);
  EXPECT_EQ(after(2.5F).color.r, 0);
}

TEST_F(OneParticle, RandomnessSpreadsParticlesButHoldsForEach) {
  set(emitter, Count, 200);
  emitter.modifier[ParticleParam::Scale] = {.base = 3, .randomness = 1};
  const auto sizes = [&] {
    std::vector<float> all;
    for (const auto& sprite : emitter.sprites()) all.push_back(sprite.state.size.x);
    return all;
  };
  emitter.Update(0.1F);
  const std::vector<float> early = sizes();
  EXPECT_NEAR(std::ranges::min(early), 2.05F, 0.05F);
  EXPECT_NEAR(std::ranges::max(early), 3.95F, 0.05F);
  emitter.Update(1);
  // Same sizes in the same order: the random share is drawn once per particle, not per step.
  EXPECT_THAT(sizes(), ElementsAreArray(early));
}

// No keys give 1, which leaves a product unchanged. Slopes 0 and 4 at the ends of (0, 0) to (2, 4)
// are those of x * x, so the cubic equals it. Before the first key its value holds, and of two
// keys at offset 2 the later added one wins there.
TEST(Curve, FreeTangentsBendItAndEqualOffsetsMakeAStep) {
  Curve curve;
  EXPECT_EQ(curve.Interpolate(0.5F), 1);
  curve.add({.offset = 0, .value = 0, .right = {TangentMode::Free, 0}});
  curve.add({.offset = 2, .value = 4, .left = {TangentMode::Free, 4}});
  curve.add({.offset = 2, .value = 9});
  for (const float x : {0.5F, 1.0F, 1.5F}) EXPECT_NEAR(curve.Interpolate(x), x * x, kClose);
  EXPECT_EQ(curve.Interpolate(-1), 0);
  EXPECT_EQ(curve.Interpolate(2), 9);
}

}  // namespace
}  // namespace kelsa::test
