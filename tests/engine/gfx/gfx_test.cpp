/*
 * Renders small materials, lights, textures and targets and judges them by the pixels read back.
 * Most tests build a material text, put it on a quad that fills a 16 x 16 screen and look at the
 * centre pixel. Each look draws a fresh frame, so a change to a node, light or texture shows at
 * the next one. Failures are judged by the captured log, which must name the file and the cause.
 */
#include <thread>

#include "framework/nodes/light_node.h"
#include "framework/nodes/quad_node.h"
#include "tests/support/pixels.h"
#include "tests/support/world.h"

namespace kelsa::engine {
namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Brings in ScreenPosition, VertexOutput and FragmentOutput, which the material texts below name
// without defining.
const std::string kBasics = "#INCLUDE \"comm:documents/material/shaders/basics.shader\"\n";

// A material that fills the view with `color`, a GLSL expression that may use the `uniforms`.
std::string fill(const std::string& color, const std::string& settings = "",
                 const std::string& uniforms = "uniform vec4 TINT;") {
  // The settings land inside the definition, ahead of the shader lists. A colour that reads
  // anything besides TINT needs its own uniforms text, since that replaces the default
  // declaration.
  return kBasics + "#SHADER_PART Fill\n" + uniforms +
         "\ninternal vec4 SURFACE_COLOR;\nvoid Fill() { SURFACE_COLOR = " + color +
         "; }\n#END_PART\n#MATERIAL_DEFINE Fill\n" + settings +
         "\nVERTEX_SHADER =\n{\n\"ScreenPosition\",\n\"VertexOutput\",\n}\n"
         "FRAGMENT_SHADER = {\"Fill\", \"FragmentOutput\"}\n#END_DEFINE // Fill\n";
}

class Gfx : public testing::Test {
 protected:
  Gfx() { world.start({16, 16}); }

  Rgba centre() { return pixelAt(drawScreen(world.engine), 8, 8); }

  World world;
  // Refers into the world, which therefore has to be declared first.
  Graphics& graphics = world.engine.graphics;
};

TEST_F(Gfx, ABrokenMaterialNamesFileLineAndCause) {
  // The fault is on the fourth line of the library, and the log must give that place and not a
  // line of the assembled shader.
  world.root.write("lib.shader",
                   "// A library\n#SHADER_PART Bad\nvoid Bad() {\n  undeclared = 1.0;\n}\n#END_PART\n");
  const std::string lists = "VERTEX_SHADER = {\"Bad\"} FRAGMENT_SHADER = {\"Bad\"}\n#END_DEFINE";
  const struct {
    std::string text, place, cause;
  } cases[] = {
      {"#INCLUDE \"lib.shader\"\n#MATERIAL_DEFINE M\n" + lists, "root:lib.shader:4", "undeclared"},
      {"\n#MATERIAL_DEFINE M\n" + lists, "root:m.material:2", "shader part \"Bad\""},
      {"\n\n#INCLUDE \"gone.shader\"", "root:m.material:3", "root:gone.shader"},
      {"#MATERIAL_DEFINE M\nCOLOR_MASK = PINK\n" + lists, "root:m.material:2", "COLOR_RGBA"},
      {"#MATERIAL_DEFINE M\nDRAW_MODE = {CULL_FACE_OFF}\n" + lists, "root:m.material:2", "4 words"},
      {"#MATERIAL_DEFINE M\nVERTEX_SHADER = {", "root:m.material:2", "ends too early"},
      {"#LIGHTING_SPOT_FORWARD_SINGLE Other\n#MATERIAL_DEFINE M\n" + lists, "root:m.material:1", "Other"},
      {"#INCLUDE \"m.material\"", "root:m.material", "no #MATERIAL_DEFINE"},
  };
  for (const auto& [text, place, cause] : cases) {
    world.log.errors.clear();
    // The same path is rewritten for each case, so a failed load must not be remembered. Each case
    // logs exactly one error.
    world.root.write("m.material", text);
    EXPECT_FALSE(dorviknode::QuadNode(world.context).CreateResource("root:m.material"));
    EXPECT_THAT(world.log.errors, ElementsAre(AllOf(HasSubstr(place), HasSubstr(cause))));
  }
}

TEST_F(Gfx, ALibraryCountsOnceHoweverItsPathIsSpelled) {
  dorviknode::QuadNode quad(world.context);
  // The text now includes the same library twice under two spellings. Taken as two files, it would
  // define its parts twice.
  ASSERT_TRUE(quad.CreateResourceByMaterialBuffer(
      "#INCLUDE \"comm:/documents/material/shaders/basics.shader\"\n" + fill("vec4(1.0)")));
  EXPECT_EQ(centre(), kWhite);
}

TEST_F(Gfx, LightsReachAMaterialInTheWorldsFrame) {
  using dorviknode::LightNode;
  using enum LightType;
  LightNode dawn(world.context, LT_AMBIENT);
  LightNode dusk(world.context, LT_AMBIENT);
  dawn.SetColor({0.2, 0, 1});
  dusk.SetColor({0.2, 0.6, 0});
  LightNode sun(world.context, LT_DIRECTIONAL);
  sun.SetLocalDirection({0, -5, 0});
  // A quarter turn about z takes (0, -5, 0) to (5, 0, 0), and the shader gets it at length 1: (1,
  // 0, 0). The lamp hangs on the sun, so its position turns too, from (0.4, -0.2, 1) to (0.2, 0.4,
  // 1), which is read back as 51, 102, 255.
  sun.SetLocalRotation(glm::angleAxis(glm::radians(90.0F), Vec3(0, 0, 1)));
  LightNode lamp(world.context, LT_SPOT);
  sun.AttachNode(lamp);
  lamp.SetLocalPosition(0.4F, -0.2F, 1);
  lamp.SetColor({0, 0.8, 0.2});
  lamp.SetRange(0.6F);
  lamp.SetLightAngle(glm::radians(120.0F));
  // With the sun and the lamp these make five lights that are not ambient, but the arrays hold
  // four, so LIGHT_COUNT is 4 and 4 / 5 gives 204.
  const LightNode more[] = {{world.context, LT_POINT}, {world.context, LT_POINT}, {world.context, LT_POINT}};

  // Ambient colours are added up: (0.4, 0.6, 1). The others keep their order of creation: sun 0,
  // lamp 1, first point light 2. The w of a position is 0 for a direction and 1 for a place. A
  // shape holds the range and the cosine of half the angle: 0.6 gives 153, and cos 60° = 0.5 gives
  // 128.
  const std::pair<const char*, Rgba> cases[] = {
      {"LIGHT_AMBIENT, LIGHT_COUNT / 5.0", {102, 153, 255, 204}},
      {"LIGHT_DIRECTION[0], LIGHT_POSITION[0].w", {255, 0, 0, 0}},
      {"LIGHT_POSITION[1]", {51, 102, 255, 255}},
      {"LIGHT_COLOR[1], 1.0", {0, 204, 51, 255}},
      {"LIGHT_SHAPE[1], -LIGHT_SHAPE[2].y, 1.0", {153, 128, 255, 255}},
  };
  const std::string uniforms =
      "uniform vec3 LIGHT_AMBIENT, LIGHT_COLOR[4], LIGHT_DIRECTION[4]; uniform float LIGHT_COUNT;"
      "uniform vec4 LIGHT_POSITION[4]; uniform vec2 LIGHT_SHAPE[4];";
  for (const auto& [values, expected] : cases) {
    // The quad goes at the end of each round, so the next case is drawn alone.
    dorviknode::QuadNode quad(world.context);
    ASSERT_TRUE(quad.CreateResourceByMaterialBuffer(fill(std::string("vec4(") + values + ")", "", uniforms)));
    EXPECT_THAT(centre(), IsColor(expected, 1)) << values;
  }
}

TEST_F(Gfx, TheOldestLightThatIsNotAmbientChoosesTheDefinition) {
  using enum LightType;
  const auto definition = [](const std::string& name, const std::string& tint) {
    return "#MATERIAL_DEFINE " + name + " DEFAULT TINT = {" + tint +
           "} VERTEX_SHADER = {ScreenPosition, VertexOutput} FRAGMENT_SHADER = {Fill, FragmentOutput} "
           "#END_DEFINE\n";
  };
  dorviknode::QuadNode quad(world.context);
  ASSERT_TRUE(quad.CreateResourceByMaterialBuffer(
      "#LIGHTING_AMBIENT_FORWARD_SINGLE Blue\n#LIGHTING_SPOT_FORWARD_SINGLE Green\n" +
      fill("TINT", "DEFAULT TINT = {1, 0, 0, 1}") + definition("Green", "0, 1, 0, 1") +
      definition("Blue", "0, 0, 1, 1")));
  const dorviknode::LightNode ambient(world.context, LT_AMBIENT);
  // With nothing but ambient light, the definition named for ambient is used.
  EXPECT_EQ(centre(), kBlue);
  auto spot = std::make_unique<dorviknode::LightNode>(world.context, LT_SPOT);
  const dorviknode::LightNode point(world.context, LT_POINT);
  // The ambient light is older, but it gives way to any other kind; of the remaining two, the spot
  // came first.
  EXPECT_EQ(centre(), kGreen);
  spot.reset();
  // The choice falls back to Fill, the unnamed first definition, and not to Blue, although the
  // ambient light is still there.
  EXPECT_EQ(centre(), kRed);  // None is named for a point light.
}

TEST_F(Gfx, AValueComesFromThePassThenTheObjectThenTheDefault) {
  const Slot tint = graphics.materials.NewParameterSlot(SlotKind::UNIFORM, "TINT");
  dorviknode::QuadNode quad(world.context);
  MaterialEntity& pass =
      quad.render->MakeMaterialAttachment(StringBufferMetadata{fill("TINT", "DEFAULT TINT = {1, 0, 0, 1}")});
  quad.render->PushMetadata(quadMesh());
  ASSERT_TRUE(quad.render->CreateResource());
  EXPECT_EQ(centre(), kRed);
  quad.SetParameter(tint, Vec4(0, 1, 0, 1));
  // An empty value does not erase the green set before it.
  quad.SetParameter(tint, std::nullopt);
  EXPECT_EQ(centre(), kGreen);
  pass.SetParameter(tint, Vec4(0, 0, 1, 1));
  EXPECT_EQ(centre(), kBlue);

  // The same program, drawn next, must not inherit that value.
  dorviknode::QuadNode later(world.context);
  ASSERT_TRUE(later.CreateResourceByMaterialBuffer(fill("TINT")));
  // Both materials have the same shader text and so share one program. Uniforms keep their values
  // in a program between draws, so a slot without value or default has to be written as zero.
  EXPECT_EQ(later.render->passes()[0].material->techniques[0].program, pass.material->techniques[0].program);
  EXPECT_EQ(centre(), (Rgba{0, 0, 0, 0}));
}

TEST_F(Gfx, TheQueueOrdersPassesBeforeTheirAgeDoes) {
  dorviknode::QuadNode older(world.context);
  dorviknode::QuadNode newer(world.context);
  ASSERT_TRUE(older.CreateResourceByMaterialBuffer(fill(
      "vec4(1, 0, 0, 0.5)",
      "RENDER_QUEUE = OPAQUE+1 ALPAH_MODE = { ALPAH_BLEND, SRC_ALPHA, ONE_MINUS_SRC_ALPHA , ONE, ONE }")));
  ASSERT_TRUE(newer.CreateResourceByMaterialBuffer(fill("vec4(0, 0, 1, 1)")));
  // By age the opaque blue would be drawn last and hide the red. OPAQUE+1 puts the older quad
  // last, so half red is mixed over blue: 0.5 gives 128 in both channels. Alpha adds up as 0.5 + 1
  // and is clamped to 255.
  EXPECT_THAT(centre(), IsColor(Rgba{128, 0, 128, 255}, 1));
}

TEST_F(Gfx, OneFileServesEveryNumberInItsName) {
  // The N in the file name stands for the number: grey77_t finds this file, and PATH_NUMBER
  // becomes 77.
  world.root.write("greyN_t.material", fill("vec4(vec3(float(PATH_NUMBER) / 255.0), 1.0)"));
  dorviknode::QuadNode quad(world.context);
  ASSERT_TRUE(quad.CreateResource("root:grey77_t.material"));
  EXPECT_EQ(centre(), (Rgba{77, 77, 77, 255}));
}

TEST_F(Gfx, AnImageIsLoadedOnceAndReleasedWhenNothingHoldsIt) {
  writePng(solidImage({2, 2}, kRed), world.root.path() / "red.png");
  TexturePtr held = graphics.loadTexture({"root:red.png"});
  // A weak pointer watches the texture without keeping it alive.
  const std::weak_ptr<TextureEntity> watched = held;
  world.engine.collect();
  EXPECT_EQ(graphics.loadTexture({"root:red.png"}), held);
  held.reset();
  world.engine.collect();
  EXPECT_TRUE(watched.expired());

  world.root.write("bad.png", "\x89PNG and no more");
  EXPECT_EQ(graphics.loadTexture({"root:bad.png"}), nullptr);
  EXPECT_THAT(world.log.errors, ElementsAre(HasSubstr("root:bad.png")));

  // Its header declares 30000 x 30000.
  std::string huge = encodePng(solidImage({1, 1}, kRed));
  // Width and height are the eight bytes at offset 16 of a PNG, and 0x7530 is 30000. The explicit
  // length keeps the zero bytes. The header's checksum no longer fits, so the expected message
  // also shows that the size is judged before it.
  huge.replace(16, 8, std::string("\0\0\x75\x30\0\0\x75\x30", 8));
  world.root.write("huge.png", huge);
  EXPECT_EQ(graphics.loadTexture({"root:huge.png"}), nullptr);
  EXPECT_THAT(world.log.errors.back(),
              HasSubstr("root:huge.png: 30000 x 30000 pixels, but a side may have 8192"));
}

TEST_F(Gfx, AStreamTextureTakesNewPixelsAndMayBeDroppedByAWorker) {
  auto texture = std::make_shared<TextureEntity>(std::make_shared<TextureStream>(solidImage({2, 2}, kRed)));
  auto quad = std::make_unique<dorviknode::QuadNode>(world.context);
  ASSERT_TRUE(quad->CreateResource("comm:documents/material/imageblit.material"));
  quad->SetParameter(ShaderEntity::TEXTURE_DIFFUSE, texture);
  EXPECT_EQ(centre(), kRed);

  // Counted before the swap and again after a draw: new pixels of another size and format must
  // reuse the existing graphics objects.
  const std::size_t objects = graphics.activate().created();
  texture->SubstituteTextureBuffer(std::make_shared<TextureStream>(IVec2(3, 5), PixelFormat::L8, 90));
  EXPECT_EQ(centre(), (Rgba{90, 90, 90, 255}));
  EXPECT_EQ(graphics.activate().created(), objects);

  // The quad lets go first, so that the thread drops the last reference. Graphics objects can be
  // deleted only where the context is current, so the release must wait for the drawing thread.
  quad.reset();
  std::thread([last = std::move(texture)]() mutable { last.reset(); }).join();
  EXPECT_EQ(centre(), kBlack);
  EXPECT_THAT(world.log.errors, IsEmpty());
}

// Two pixels drawn over sixteen: a linear filter blends them towards the middle.
TEST_F(Gfx, AnEnlargedImageBlendsUnlessItIsNearest) {
  const auto pair =
      std::make_shared<TextureStream>(paintImage({2, 1}, [](int x, int) { return x == 0 ? kRed : kBlue; }));
  dorviknode::QuadNode quad(world.context);
  ASSERT_TRUE(quad.CreateResource("comm:documents/material/imageblit.material"));
  for (const auto& [filter, sharp] :
       {std::pair(TextureFilter::TF_NEAREST, true), std::pair(TextureFilter::TF_LINEAR, false)}) {
    quad.SetParameter(ShaderEntity::TEXTURE_DIFFUSE,
                      std::make_shared<TextureEntity>(pair, Sampling{.filter = filter}));
    // Each texel covers 8 pixels, with centres at 4 and 12. Pixel 6 has its centre at 6.5, so a
    // linear filter mixes in (6.5 - 4) / 8, about 31%, of blue, while the nearest texel is still
    // pure red.
    EXPECT_EQ(pixelAt(drawScreen(world.engine), 6, 8) == kRed, sharp) << static_cast<int>(filter);
  }
}

TEST_F(Gfx, TargetsShareMemoryOnlyByTagAndSize) {
  const auto make = [&](SwapTag tag, int side, Vec4 color) {
    auto target =
        std::make_unique<RenderTargetEntity>(graphics, RenderTargetMetadata{IVec2(side), tag, color});
    // Clearing at once writes the colour into the memory, so any sharing shows up in the older
    // target.
    target->clearColor();
    return target;
  };
  const auto first = make(SwapTag::QueueA, 4, {1, 0, 0, 1});
  const auto unique = make(SwapTag::Unique, 4, {1, 0, 0, 1});
  const auto twin = make(SwapTag::QueueA, 4, {0, 1, 0, 1});
  make(SwapTag::QueueA, 8, {0, 0, 1, 1});
  make(SwapTag::QueueB, 4, {0, 0, 1, 1});
  make(SwapTag::Unique, 4, {0, 0, 1, 1});
  // The twin has the same tag and size, so its green replaced the red. The targets of another size
  // or tag left it alone, and two Unique ones never share.
  EXPECT_EQ(pixelAt(first->read(), 0, 0), kGreen);
  EXPECT_EQ(pixelAt(unique->read(), 0, 0), kRed);
}

TEST_F(Gfx, ACopyTakesEveryPixelOrScalesAndTheDrawsThatFollowGoToIt) {
  // Red and green together differ for every pixel, so a shifted or flipped copy could not match.
  const auto card = std::make_shared<TextureStream>(paintImage({16, 16}, [](int x, int y) {
    return Rgba{x * 16, y * 16, x * y % 256, 255};
  }));
  RenderObjectEntity quad(graphics);
  quad.PushMetadata(PathMetadata{"comm:documents/material/imageblit.material"});
  quad.PushMetadata(quadMesh());
  ASSERT_TRUE(quad.CreateResource());
  quad.SetParameter(ShaderEntity::TEXTURE_DIFFUSE,
                    std::make_shared<TextureEntity>(card, Sampling{.filter = TextureFilter::TF_NEAREST}));
  RenderTargetEntity source(graphics, {.size = {16, 16}});
  source.PushRenderTarget();
  quad.Draw(world.engine.renderer.pipeline);

  RenderTargetEntity same(graphics, {.size = {16, 16}});
  same.copyFrom(source);
  EXPECT_EQ(same.read().bytes, source.read().bytes);
  RenderTargetEntity larger(graphics, {.size = {32, 32}});
  larger.copyFrom(source);
  EXPECT_EQ(pixelAt(larger.read(), 0, 0), pixelAt(source.read(), 0, 0));
  // At twice the size, pixel 31 falls on source pixel 15, so opposite corners must agree.
  EXPECT_EQ(pixelAt(larger.read(), 31, 31), pixelAt(source.read(), 15, 15));

  RenderObjectEntity red(graphics);
  red.PushMetadata(StringBufferMetadata{fill("vec4(1, 0, 0, 1)")});
  red.PushMetadata(quadMesh());
  ASSERT_TRUE(red.CreateResource());
  // No target is pushed after this copy: the copy itself makes its destination the current target,
  // so the red lands there and the source stays as it was.
  same.copyFrom(larger);
  red.Draw(world.engine.renderer.pipeline);
  EXPECT_EQ(pixelAt(same.read(), 8, 8), kRed);
  EXPECT_NE(pixelAt(larger.read(), 8, 8), kRed);
}

TEST_F(Gfx, AnIndexBeyondTheVerticesIsRefused) {
  dorviknode::RenderNode node(world.context);
  // Index 4 needs a fifth vertex, which the quad does not have. The check belongs to creation, so
  // a bad index never reaches a draw.
  EXPECT_FALSE(node.CreateResource("comm:documents/material/imageblit.material", RenderMode::RM_TRIANGLES,
                                   quadMesh().vertices, IndicesStream{0, 1, 4}));
  EXPECT_THAT(world.log.errors, ElementsAre(HasSubstr("index")));
}

}  // namespace
}  // namespace kelsa::engine
