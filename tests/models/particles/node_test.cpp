/*
 * Runs a ParticleNode in a small world and judges it by the pixels it draws. The fixture sets up a
 * camera for which one unit is one pixel; a test then builds an emitter by calls or loads a JSON
 * description, restarts it, steps it to a given age and measures the extent or colour of the
 * picture. Expected extents follow from the equations of motion, so they can be worked out by
 * hand. BothEmitters runs the same expectations on CPU and GPU emitters, and the later tests cover
 * parameters, passes, failed loads and the calls an editor makes.
 */
#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "assets/generators/models/kit/model_writer.h"
#include "assets/generators/models/kit/shapes.h"
#include "engine/core/json_field.h"
#include "framework/nodes/camera_node.h"
#include "models/model_node.h"
#include "models/particles/particle_node.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

using namespace engine;
using dorviknode::particlenode::EmitterType;
using dorviknode::particlenode::ParticleNode;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;
using Parts = std::vector<std::string>;

// The screen has 64 x 64 pixels, and one unit is one pixel from its centre.
class Particles : public testing::Test {
 protected:
  Particles() {
    world.resize({64, 64});
    camera.CreateOrthographiProjection(64, 64, 1, 200);
    // Looking down the z axis from 100, the middle of the depth range from 1 to 200, puts world x
    // to the right and y up.
    camera.LookAt({0, 0, 100}, {0, 0, 0}, {0, 1, 0});
    camera.Activate();
    // Red and green above blue and white.
    const Rgba tiles[] = {kRed, kGreen, kBlue, kWhite};
    // Tile index is column + 2 x row, so the frames 0 to 3 are red, green, blue and white.
    writePng(paintImage({16, 16}, [&](int x, int y) { return tiles[x / 8 + y / 8 * 2]; }),
             world.root.path() / "sheet.png");
  }

  void set(Quantity quantity, Vec4 value) {
    // Minimum and maximum are the same value, which takes chance out of the quantity.
    node.AddGeneralAffector(static_cast<int>(quantity), 3, value, value);
  }

  // One white particle of 8 x 8 that rests at the origin for 2 seconds.
  void build(const std::string& type) {
    node.CreateEmitter(type);
    node.SetSpwanAndLifeType("OneShot", "Normal");
    node.emitter->particle_size = {8, 8};
    set(Quantity::Count, Vec4(1));
    set(Quantity::Lifetime, Vec4(2));
    // The GPU parts work out the motion in the shader, while EmitterVertexCPU reads particle
    // attributes that a GPU emitter does not supply. The parts added below are common to both.
    Parts vertex = type == "GPU" ? Parts{"EmitterAge",   "EmitterSpeed",     "EmitterSway",   "EmitterSize",
                                         "EmitterColor", "EmitterSoftInOut", "EmitterStretch"}
                                 : Parts{"EmitterVertexCPU"};
    vertex.insert(vertex.end(), {"BillboardTransform", "EmitterUV", "EmitterOutput"});
    node.SetShaderParts(vertex, {"SampleDiffuse", "EmitterMask",
                                 type == "GPU" ? "EmitterTint" : "EmitterFragmentCPU", "FragmentOutput"});
    // ASSERT needs a function that returns void, and it leaves build but not the calling test.
    ASSERT_TRUE(node.SetUp()) << testing::PrintToString(world.log.errors);
  }

  void setUniform(std::string_view name, Parameter value) {
    node.SetParameter(world.engine.graphics.materials.NewParameterSlot(SlotKind::UNIFORM, name), value);
  }

  bool load(std::string_view text) {
    // Every load gets a new file name, 1.json, 2.json and so on. Tests use the counter to predict
    // the name in an error message.
    return node.CreateResource(world.root.write(fmt::format("{}.json", ++files), text).string());
  }

  TextureStream after(float seconds) {
    // The restart makes calls independent of each other: after(3) following after(1) shows an age
    // of 3, not 4. Sixteen equal steps let the CPU emitter integrate gradually.
    node.Reset();
    for (int i = 0; i < 16; ++i) node.Update(seconds / 16);
    return drawScreen(world.engine);
  }

  Rgba centreAfter(float seconds) { return pixelAt(after(seconds), 32, 32); }

  // Left, bottom, right and top of what is drawn; zeros for nothing.
  using Extent = std::array<int, 4>;
  static Extent extentOf(const TextureStream& image) {
    std::optional<Extent> box;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        if (pixelAt(image, x, y) == kBlack) continue;
        // Image rows run downwards and world y upwards, so pixel (32, 31) covers 0 to 1 on both
        // axes. The box grows from the first pixel that is not black.
        const Extent pixel{x - 32, 31 - y, x - 31, 32 - y}, was = box.value_or(pixel);
        box = {std::min(was[0], pixel[0]), std::min(was[1], pixel[1]), std::max(was[2], pixel[2]),
               std::max(was[3], pixel[3])};
      }
    }
    return box.value_or(Extent{});
  }

  static constexpr Extent kAtRest{-4, -4, 4, 4};

  // The camera and the node take their context from world, so it must be declared before them and
  // destroyed after them.
  World world;
  dorviknode::CameraNode camera{world.context};
  ParticleNode node{world.context};
  int files = 0;
};

class BothEmitters : public Particles, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { build(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(, BothEmitters, testing::Values("CPU", "GPU"));

TEST_P(BothEmitters, AParticleFliesFromItsStartValuesAndEndsAsItsLifeTypeSays) {
  set(Quantity::Offset, {-20, 0, 0, 0});
  set(Quantity::Velocity, {10, 0, 0, 0});
  set(Quantity::Speed, Vec4(12));
  set(Quantity::Acceleration, {0, -8, 0, 0});
  set(Quantity::Size, {2, 1, 1, 1});
  set(Quantity::Angle, Vec4(45));
  set(Quantity::Spin, Vec4(45));
  set(Quantity::Color, {1, 0, 0, 1});
  // Centre: x = -20 + 10 = -10, and y = 12 - 8 / 2 = 8, since Speed acts upwards by default. The
  // 16 x 8 particle has turned by 45 + 45 = 90 degrees and so covers 8 x 16.
  const Extent after_a_second{-14, 0, -6, 16};
  EXPECT_EQ(extentOf(after(1)), after_a_second);
  EXPECT_EQ(pixelAt(after(1), 22, 24), kRed);
  // The life of 2 seconds is over, and Normal ends the particle.
  EXPECT_EQ(extentOf(after(3)), Extent{});
  node.SetSpwanAndLifeType("OneShot", "Loop");
  // Loop starts a new life after 2 seconds, so 3 seconds look like 1.
  EXPECT_EQ(extentOf(after(3)), after_a_second);
  node.SetSpwanAndLifeType("OneShot", "Live");
  // Live goes on past the lifetime: x = -20 + 30 = 10, y = 36 - 36 = 0, and the angle of 45 + 135
  // = 180 degrees leaves 16 x 8.
  EXPECT_EQ(extentOf(after(3)), (Extent{2, -4, 18, 4}));
}

TEST_P(BothEmitters, TheSheetPlaysItsFrames) {
  node.SetTexture("root:sheet.png");
  const auto frames = [&] {
    // The ages lie inside the four half-second quarters of the life, away from the moments when
    // the frame changes.
    return std::array{centreAfter(0.2F), centreAfter(0.7F), centreAfter(1.2F), centreAfter(1.7F)};
  };
  node.AddAnimationAffector({2, 2}, 1, 0, 1, 1);
  EXPECT_THAT(frames(), ElementsAre(kRed, kGreen, kBlue, kWhite));
  // Two cycles over the two frames of row 1, blue and white, again fill four quarters. Starting at
  // frame 1 puts white first.
  node.AddAnimationAffector({2, 2}, 2, 1, 1, 1, false, 0, 0, 1, 1);
  EXPECT_THAT(frames(), ElementsAre(kWhite, kBlue, kWhite, kBlue));
  // The constant frame 2 is blue and holds for the whole life.
  node.AddAnimationAffector({2, 2}, 1, 0, {}, {}, true, 2, 2);
  EXPECT_THAT(frames(), testing::Each(kBlue));
}

TEST_P(BothEmitters, GlobalsAndTheNodePlaceTheParticles) {
  set(Quantity::Offset, {4, 0, 0, 0});
  node.SetGlobalScale({2, 1, 1});
  // The scale doubles the offset to 8 as well as the width to 16.
  EXPECT_EQ(extentOf(after(1)), (Extent{0, -4, 16, 4}));
  node.SetGlobalRotation(Mat3({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}));
  node.SetGlobalOffset({-10, 0, 0});
  // The quarter turn takes the centre from (8, 0) to (0, 8), and the offset then moves it to (-10,
  // 8). The particle keeps its width of 16, so the rotation moves it without turning it.
  EXPECT_EQ(extentOf(after(1)), (Extent{-18, 4, -2, 12}));
  node.SetLocalScale(0.5F, 0.5F, 0.5F);
  node.SetLocalPosition(0, -20, 0);
  // The node's transform comes last: (-10, 8) is halved to (-5, 4) and lowered by 20 to (-5, -16),
  // with a size of 8 x 4.
  EXPECT_EQ(extentOf(after(1)), (Extent{-9, -18, -1, -14}));
}

TEST_P(BothEmitters, ManyParticlesFaceTheCameraInOneCall) {
  camera.LookAt({100, 0, 0}, {0, 0, 0}, {0, 1, 0});
  set(Quantity::Count, Vec4(500));
  node.AddBoxShapeAffector({0, 0, 0}, 1, 20, 40, 1);
  const std::size_t before = world.engine.renderer.pipeline.drawCount();
  // Seen from the side, the box's depth of 40 runs across the screen. Half of it plus half a
  // particle is 20 + 4 = 24, and vertically 10 + 4 = 14.
  EXPECT_EQ(extentOf(after(1)), (Extent{-24, -14, 24, 14}));
  // The helper after draws one picture, so 500 particles cost a single draw call.
  EXPECT_EQ(world.engine.renderer.pipeline.drawCount(), before + 1);

  node.Disable();
  EXPECT_EQ(extentOf(drawScreen(world.engine)), Extent{});
  node.Enable();
  EXPECT_NE(extentOf(drawScreen(world.engine)), Extent{});
}

TEST_F(Particles, EveryParameterWordShowsThroughBaseRandomnessCurveAndMultiplier) {
  // Each word comes with a base large enough to change the picture.
  const std::pair<const char*, float> words[] = {
      {"Alpha", 0.5F},      {"Angle", 45},       {"AngularVelocity", 45},
      {"Damping", 2},       {"Hue", 120},        {"Brightness", 0.5F},
      {"Saturation", 0.5F}, {"Color", 0.5F},     {"LinearVelocity", 20},
      {"LinearAccel", 40},  {"RadialAccel", 40}, {"TangentAccel", 40},
      {"Scale", 2},         {"Stretch", 2},      {"RotX", 60},
      {"RotY", 60},         {"RotZ", 45},        {"ForceX", 40},
      {"ForceY", 40},       {"ForceZ", 40},      {"Distrubance", 9},
      {"AnimationFrame", 2}};
  build("CPU");
  // The oblique view makes movement along z and turns about x and y visible. Speed and particles
  // away from the origin give damping and the radial and tangential accelerations something to act
  // on, and the tinted gradient does so for the colour words.
  camera.LookAt({60, 0, 80}, {0, 0, 0}, {0, 1, 0});
  set(Quantity::Speed, Vec4(10));
  set(Quantity::Count, Vec4(4));
  node.AddBoxShapeAffector({0, -10, 0}, 40, 0, 0, 0);
  node.SetTexture("root:sheet.png");
  node.AddAnimationAffector({2, 2}, 0, 0);
  node.AddColorGradient();
  node.AddColorPoint(0, {0.6F, 1, 1});
  // A copy of the whole modifier, so that assigning it back also removes what the previous word
  // left behind.
  const ParticleModifier neutral = *node.particlemodifier;
  const TextureStream plain = after(1);
  for (const auto& [word, base] : words) {
    SCOPED_TRACE(word);
    *node.particlemodifier = neutral;
    node.SetBaseParam(word, base);
    const TextureStream changed = after(1);
    EXPECT_FALSE(changed == plain);

    node.SetParamMultipiler(word, 0.5F);
    const TextureStream halved = after(1);
    EXPECT_FALSE(halved == changed);
    // Without this the multiplier and the curve would both apply, giving 0.25 instead of 0.5.
    node.ResetParamMultipiler();
    node.AddCurve(word);
    node.AddCurvePoint(word, "Linear", 0, "Linear", 0, {0, 0.5F});
    // A curve with a single point is constant, so it must equal the multiplier of 0.5 to the
    // pixel. This also needs every Reset to repeat the same random values.
    EXPECT_TRUE(after(1) == halved);

    node.RemoveCurve(word);
    node.SetRandomParam(word, base);
    EXPECT_FALSE(after(1) == changed);
  }
}

TEST_F(Particles, HueAndSaturationRecolourTheTexture) {
  build("CPU");
  node.SetTexture("root:sheet.png");
  // Zero cycles keep the sheet on its first frame, the red one.
  node.AddAnimationAffector({2, 2}, 0, 0);
  node.SetBaseParam("Hue", 120);
  EXPECT_THAT(centreAfter(1), IsColor(kGreen, 1));
  node.SetBaseParam("Saturation", 0);
  // The hue of 120 still applies, so the grey is that of green: 0.587 x 255 is about 150, with the
  // green weight of BT.601 luma.
  EXPECT_THAT(centreAfter(1), IsColor(Rgba{150, 150, 150, 255}, 1));
}

TEST_F(Particles, AGpuEmitterFollowsItsUniformsFromTheNextSetUpOn) {
  build("GPU");
  setUniform("PARTICLE_GRAVITY", Vec3(9, 9, 9));
  // The second value replaces the first, as the fall measured below shows.
  setUniform("PARTICLE_GRAVITY", Vec3(0, -20, 0));
  setUniform("PARTICLE_GROWTH", 1.0F);
  // The uniforms have no effect yet, because SetUp has not run since they were set.
  EXPECT_EQ(extentOf(after(1)), kAtRest);
  const auto extent = [&] { return node.SetUp() ? extentOf(after(1)) : Extent{}; };
  // In one second the particle falls 20 / 2 = 10. Half of its life has passed, so a growth of 1
  // makes the size 8 x 1.5 = 12.
  EXPECT_EQ(extent(), (Extent{-6, -16, 6, -4}));
  setUniform("PARTICLE_STRETCH_TIME", 0.5F);
  // The speed of 20 times 0.5 adds 10 to the height: 22 around -10 reaches from -21 to 1.
  EXPECT_EQ(extent(), (Extent{-6, -21, 6, 1}));
  // Fallen by 5.7, at a speed of 8.6.
  setUniform("PARTICLE_DAMPING", 2.0F);
  // The height is 12 + 8.6 x 0.5 = 16.3 around -5.7, or -13.8 to 2.5. Counting the pixels whose
  // centres are covered gives -14 to 2.
  EXPECT_EQ(extent(), (Extent{-6, -14, 6, 2}));

  setUniform("PARTICLE_END_COLOR", Vec4(1, 0, 0, 1));
  setUniform("PARTICLE_FADE", Vec2(0, 1));
  node.SetUp();
  // Halfway from white to red is (1, 0.5, 0.5), and the fade has reached one half, which over
  // black leaves (128, 64, 64).
  EXPECT_THAT(pixelAt(after(1), 32, 36), IsColor(Rgba{128, 64, 64, 255}, 1));
  setUniform("PARTICLE_SWAY", Vec4(20, 0, 0, 1));
  EXPECT_NE(extent()[0], -6);
}

TEST_F(Particles, EachPassOfADescriptionHasItsOwnTexture) {
  writePng(solidImage({2, 2}, kRed), world.root.path() / "red.png");
  writePng(solidImage({2, 2}, kBlue), world.root.path() / "blue.png");
  node.SetGlobalOffset({0, 10, 0});
  node.SetGlobalRotation(Mat3(-1.0F));
  // The second texture does not exist but is not used by any pass, and index 4 lies beyond the
  // list; neither may cause an error. The blend factors of ONE add the two passes together.
  ASSERT_TRUE(load(fmt::format(
      R"({{"Type": "GPU", "SpwanType": "OneShot", "LifeType": "Normal",
    "ParticleWidth": 4, "ParticleHeight": 12, "Data": {{
      "AlphaMode": "{{ ALPAH_BLEND, ONE, ONE, ONE, ONE }}",
      "Transform": {{"LocalPosition": {{"x": 5, "y": 0, "z": 0}}, "LocalScale": {{"x": 2, "y": 1, "z": 1}},
                    "LocalRotation": {{"x": 0, "y": 0, "z": 1, "w": 0}}}},
      "Textures": [{{"Path": "red.png", "Slot": 0}}, {{"Path": "none.png", "Slot": 0}}, {{"Path": "blue.png", "Slot": 0}}],
      "Pass": [{{"TextureIndex": [1], {0}}}, {{"TextureIndex": [3, 4], {0},
                "Parameters": [{{"Name": "PARTICLE_GRAVITY", "DataType": "Vec3", "Value": [0, 16, 0]}}]}}]}}}})",
      R"("VertexShaderParts": ["EmitterAge", "EmitterSpeed", "BillboardTransform", "EmitterUV", "EmitterOutput"],
         "FragmentShaderParts": ["SampleDiffuse", "FragmentOutput"])")));
  EXPECT_EQ(node.emittertype, EmitterType::GPU);
  // Gravity moves the particle by 16 x 0.5 x 0.5 / 2 = 2 on top of the global offset of 10, and
  // LocalRotation, a half turn, takes 12 to -12. The extent is that of one 8 x 12 rectangle, so
  // the gravity given with the second pass moves both.
  EXPECT_EQ(extentOf(after(0.5F)), (Extent{1, -18, 9, -6}));
  // Red and blue added together show that both passes drew here.
  EXPECT_EQ(pixelAt(after(0.5F), 37, 44), (Rgba{255, 0, 255, 255}));
  node.SetTexture("root:blue.png");
  // SetTexture replaces the texture of both passes, and blue added to blue stays blue.
  EXPECT_EQ(pixelAt(after(0.5F), 37, 44), kBlue);

  ASSERT_TRUE(load(R"({"Type": "CPU", "SpwanType": "OneShot", "Data": {}})"));
  // This description gives a SpwanType without a LifeType, and the emitter stays at Continus.
  // Having no passes, it draws nothing.
  EXPECT_EQ(node.emitter->spawn_type, SpawnType::Continus);
  EXPECT_EQ(extentOf(after(0.5F)), Extent{});
  EXPECT_THAT(world.log.errors, ElementsAre());
}

TEST_F(Particles, TwoMeshShapesBothEmitAndTheirModelsStayUnseen) {
  for (const auto& [name, place] : {std::pair("a", Vec2(-20, 0)), std::pair("b", Vec2(10, 0))}) {
    ModelFile square;
    // The squares cover x from -20 to -10 and from 10 to 20, with y from 0 to 10. A grid of one by
    // one cell has just its four corners as vertices.
    modelling::addShape(square, [at = place](Vec2 unit) { return Vec3(at + unit * 10.0F, 0); }, {1, 1});
    modelling::writeGltf(square, world.root.path() / name / "m.mesh");
    modelling::writeConfig({{"version", 2}, {"meshes", {modelling::meshRecord("m.mesh", square)}}},
                           world.root.path() / name);
  }
  ASSERT_TRUE(load(R"({"Type": "CPU", "ParticleWidth": 2, "ParticleHeight": 2, "Data": {
    "Affector": [{"Affect": 27, "Mesh": "a", "EmitterFrom": 0}, {"Affect": 27, "Mesh": "b", "EmitterFrom": 0}],
    "Pass": [{"VertexShaderParts": ["EmitterVertexCPU", "BillboardTransform", "EmitterUV", "EmitterOutput"],
              "FragmentShaderParts": ["SampleDiffuse", "FragmentOutput"]}]}})"))
      << testing::PrintToString(world.log.errors);
  const TextureStream picture = after(1);
  EXPECT_EQ(extentOf(picture), (Extent{-21, -1, 21, 11}));
  // Two squares with 4 corners each give 8 places, and a particle of 2 x 2 covers 4 pixels at
  // each.
  EXPECT_EQ(countPixels(picture, [](Rgba pixel) { return pixel != kBlack; }), 8 * 4);
  // The mesh node kept is that of the later affector, b, although both shapes emit.
  EXPECT_EQ(node.emitter_mesh->GetMeshNode("m.mesh")->GetVertexStream()->bounds().min.x, 10);
  EXPECT_FALSE(node.emitter_mesh->keepsource);
}

TEST_F(Particles, AFailedDescriptionIsReportedAndLeavesNothingHalfBuilt) {
  build("CPU");
  EXPECT_FALSE(node.CreateResource("root:none.json"));
  EXPECT_THAT(world.log.errors.back(), HasSubstr("root:none.json"));
  // A file that cannot be read is turned down before the existing emitter is touched, so the old
  // particle is still drawn.
  EXPECT_EQ(extentOf(after(1)), kAtRest);

  world.log.errors.clear();
  // Growing the file by resizing reaches one byte over the limit, 64 x 1024 x 1024 + 1 = 67108865,
  // without writing that much text.
  std::filesystem::resize_file(world.root.write("large.json", "["), kLargestJsonFile + 1);
  EXPECT_FALSE(node.CreateResource("root:large.json"));
  EXPECT_THAT(world.log.errors,
              ElementsAre("root:large.json: 67108865 bytes, more than the 64 MiB that a JSON "
                          "file may have"));
  EXPECT_EQ(extentOf(after(1)), kAtRest);

  // These texts parse but name things that do not exist. The first message names the missing thing
  // and the last one the description.
  for (const char* data :
       {R"("Affector": [{"Affect": 27, "Mesh": "nowhere"}])",
        R"("Pass": [{"VertexShaderParts": ["nowhere"], "FragmentShaderParts": ["nowhere"]}])",
        R"("Textures": [{"Path": "nowhere.png"}],
                              "Pass": [{"TextureIndex": [1], "VertexShaderParts": ["A"], "FragmentShaderParts": ["B"]}])"}) {
    world.log.errors.clear();
    EXPECT_FALSE(load(fmt::format(R"({{"Type": "CPU", "Data": {{{}}}}})", data)));
    EXPECT_THAT(world.log.errors.at(0), HasSubstr("nowhere"));
    EXPECT_THAT(world.log.errors.back(), HasSubstr(fmt::format("{}.json", files)));
    // Unlike a file that cannot be read, a description that fails while being built also costs the
    // node its earlier emitter.
    EXPECT_EQ(node.emitter, nullptr);
    EXPECT_EQ(extentOf(drawScreen(world.engine)), Extent{});
  }
}

TEST_F(Particles, APassBelongsToOneTypeOfEmitterAndGoesWithIt) {
  const auto addCpuPass = [&] {
    node.SetShaderParts({"EmitterVertexCPU", "BillboardTransform", "EmitterUV", "EmitterOutput"},
                        {"SampleDiffuse", "EmitterTint", "FragmentOutput"});
  };
  node.CreateEmitter("CPU");
  addCpuPass();
  build("GPU");
  // Creating an emitter of the other type dropped the CPU pass, leaving the one that build added.
  EXPECT_EQ(node.render->passes().size(), 1U);

  addCpuPass();
  EXPECT_FALSE(node.SetUp());
  // Passes are counted from 0, so pass 1 is the one just added to the GPU emitter.
  EXPECT_THAT(world.log.errors, ElementsAre(AllOf(StartsWith("particle pass 1: the vertex shader part "
                                                             "EmitterVertexCPU reads ATTRIBUTE_PARTICLE_"),
                                                  EndsWith(", which a GPU emitter does not supply"))));
  // One unsuitable pass stops the whole emitter, including the pass that fits.
  EXPECT_EQ(extentOf(after(1)), Extent{});
}

TEST_F(Particles, APassThatDoesNotFitItsEmitterIsNamedInOneLine) {
  // Fits both types and comes first, so the message has to point at Pass[1] and not simply at the
  // first pass.
  const std::string fits = R"({"VertexShaderParts": ["EmitterAge", "BillboardTransform", "EmitterOutput"],
                               "FragmentShaderParts": ["FragmentOutput"]})";
  const std::pair<std::string, std::string> cases[] = {
      {"GPU",
       R"({"VertexShaderParts": ["BillboardTransform", "EmitterVertexCPU", "EmitterUV", "EmitterOutput"],
                  "FragmentShaderParts": ["SampleDiffuse", "EmitterFragmentCPU", "FragmentOutput"]})"},
      {"CPU", R"({"VertexShaderParts": ["EmitterAge", "EmitterSpeed", "EmitterSize", "BillboardTransform",
                                        "EmitterUV", "EmitterOutput"],
                  "FragmentShaderParts": ["SampleDiffuse", "EmitterTint", "FragmentOutput"]})"},
  };
  for (const auto& [type, pass] : cases) {
    world.log.errors.clear();
    EXPECT_FALSE(load(fmt::format(R"({{"Type": "{}", "Data": {{"Pass": [{}, {}]}}}})", type, fits, pass)));
    // The CPU case has EmitterAge in front, which a CPU emitter accepts, so the part named is the
    // one that reads what is not supplied.
    const std::string part = type == "GPU" ? "EmitterVertexCPU" : "EmitterSpeed";
    EXPECT_THAT(
        world.log.errors,
        ElementsAre(AllOf(StartsWith(fmt::format("{}.json: Data.Pass[1]: the vertex shader part {} reads "
                                                 "ATTRIBUTE_PARTICLE_",
                                                 (world.root.path() / std::to_string(files)).string(), part)),
                          EndsWith(fmt::format(", which a {} emitter does not supply", type)))));
    EXPECT_EQ(node.emitter, nullptr);
  }
}

TEST_F(Particles, SetUpShowsAHiddenEmitterAgain) {
  build("anything");
  // An unknown type word falls back to CPU.
  EXPECT_EQ(node.emittertype, EmitterType::CPU);
  node.SetShow(false);
  EXPECT_EQ(extentOf(after(1)), Extent{});
  node.SetUp();
  EXPECT_EQ(extentOf(after(1)), kAtRest);
  // SetUp makes the emitter visible but leaves the node's own flag as SetShow set it.
  EXPECT_FALSE(node.isshow);
}

TEST_F(Particles, WhatNeedsAnEmitterOrAModifierWarnsOnceAndDoesNothing) {
  node.Update(1);
  node.Start();
  node.Disable();
  // Without an emitter these three calls are silent; the next three each leave a warning.
  EXPECT_THAT(world.log.lines, ElementsAre());
  node.Reset();
  EXPECT_EQ(node.AddSphereShapeAffector({}, 1, true), nullptr);
  EXPECT_FALSE(node.SetUp());
  node.CreateEmitter("GPU");
  // A GPU emitter comes without a modifier. The second, identical call must not add another
  // warning.
  node.SetParamMultipiler("Scale", 2);
  node.SetParamMultipiler("Scale", 2);
  EXPECT_EQ(node.GetColorPointCount(), 0);
  EXPECT_THAT(world.log.warnings,
              ElementsAre(HasSubstr("Reset"), HasSubstr("AddSphere"), HasSubstr("SetUp"),
                          HasSubstr("SetParamMultipiler"), HasSubstr("GetColorPointCount")));
}

TEST_F(Particles, AnEditorReadsBackWhatItWrote) {
  node.CreateEmitter("CPU");
  node.AddCurve("Hue");
  node.AddCurvePoint("Hue", "Free", 1, "Linear", 2, {0, 10});
  node.AddCurvePoint("Hue", "Linear", 3, "Free", 4, {0.5F, 20});
  // Moving the point from 0 to 1 carries it past the one at 0.5, so the indices swap: index 1 is
  // now the moved point, with its own tangents.
  node.SetCurvePointOffset("Hue", 0, 1);
  node.SetCurvePointValue("Hue", 1, 30);
  EXPECT_EQ(node.GetCurvePosition("Hue", 1), Vec2(1, 30));
  EXPECT_EQ(node.GetCurvePointIndex("Hue", 1), 1);
  EXPECT_EQ(node.GetCurveLeftTangentMode("Hue", 1), TangentMode::Free);
  node.SetCurveLeftTangentMode("Hue", 1, "Linear");
  // An unknown mode word leaves the mode as it was, Free.
  node.SetCurveRightTangentMode("Hue", 0, "Wobbly");
  EXPECT_EQ(node.GetCurveRightTangentMode("Hue", 0), TangentMode::Free);
  node.SetCurveLeftTangentValue("Hue", 0, 5);
  node.SetCurveRightTangentValue("Hue", 0, 20);
  EXPECT_EQ(node.GetCurveLeftTangentValue("Hue", 0), 5);
  EXPECT_EQ(node.GetCurveRightTangentValue("Hue", 0), 20);
  // From (0.5, 20) to (1, 30) the straight slope is 10 / 0.5 = 20, equal to the free tangent set
  // above, so the curve is a line and its middle is 25.
  EXPECT_EQ(node.Interpolate("Hue", 0.75F), 25);
  // Indices 2 and -1 lie outside the curve and are ignored; 0 removes a point.
  for (const int index : {2, -1, 0}) node.RemoveCurvePoint("Hue", index);
  EXPECT_EQ(node.GetCurvePointCount("Hue"), 1);
  EXPECT_EQ(node.GetCurvePosition("Hue", 1), std::nullopt);

  node.AddColorGradient();
  node.AddColorPoint(1, {0, 0, 1});
  node.AddColorPoint(0, {1, 0, 0});
  EXPECT_EQ(node.InterpolateColor(0.5F), Vec3(0.5F, 0, 0.5F));
  // Index 0 is red although it was added last, because colour points are kept in order of offset.
  node.RemoveColorPoint(0);
  EXPECT_EQ(node.GetColorPoint(0), Vec3(0, 0, 1));
  EXPECT_EQ(node.GetColorOffset(0), 1);
  node.RemoveColorGradient();
  EXPECT_EQ(node.InterpolateColor(0.5F), std::nullopt);

  node.SetRandomBetween("Scale", 2, 6);
  node.SetBaseParam("Scale", std::nullopt);
  // The range from 2 to 6 is stored as its middle, 4, and half its width, 2. Setting an empty base
  // leaves the 4 in place.
  EXPECT_EQ(node.GetBaseParam("Scale"), 4);
  EXPECT_EQ(node.GetRandomParam("Scale"), 2);
  // Size is not a parameter word, so the getters answer with -1 and 0.
  EXPECT_EQ(node.GetBaseParam("Size"), -1);
  EXPECT_EQ(node.GetRandomParam("Size"), 0);
}

}  // namespace
}  // namespace kelsa::test
