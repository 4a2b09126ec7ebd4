/*
 * Tests the generated toon materials and the toon character model by drawing them and reading
 * pixels back. toonshader turns a type's shader and properties into material source, which a mesh
 * node loads as a string. The character model picks its meshes from a table of mesh name and
 * wrapper type, set by SetMatUse before the build or left at its default.
 */
#include "framework/nodes/light_node.h"
#include "models/toon/chara_model_toon_node.h"
#include "models/toon/mesh_node_toon.h"
#include "tests/models/model_fixture.h"

namespace kelsa::test {
namespace {

using namespace dorviknode;
using namespace engine;
using testing::HasSubstr;

using ToonTest = ModelTest;

TEST_F(ToonTest, EveryTypeCompilesAndDraws) {
  mesh("plate", plate({{-3, -3}, {3, 3}}));
  const auto drawn = [&] {
    return countPixels(drawScreen(world.engine), [](Rgba color) { return color[0] > 30; });
  };
  ASSERT_EQ(toontype::wrapperTypes().size(), 9U);
  for (const auto& [name, type] : toontype::wrapperTypes()) {
    MeshNodeToon node(world.context);
    node.SetMaterialSrcType(toondefined::matsrcType::String);
    node.SetToonShader(name);
    ASSERT_TRUE(node.CreateResource(folder + "/plate", {})) << errors();
    EXPECT_GT(drawn(), 30) << name;
  }
  ASSERT_EQ(toontype::shaderTypes().size(), 10U);
  for (const auto& [name, type] : toontype::shaderTypes()) {
    toonshader builder(world.context);
    builder.Parse(&type, toontype::wrapperTypes().at("body").Properties);
    MeshNodeToon node(world.context);
    node.SetMaterialSrcType(toondefined::matsrcType::String);
    ASSERT_TRUE(node.CreateResource(folder + "/plate", builder.GetMatSrc())) << errors();
    // InitProperty writes to the node's render object, so it has to follow CreateResource.
    builder.InitProperty(*node.render);
    EXPECT_EQ(drawn(), 120 * 120) << name;
  }
  EXPECT_THAT(world.log.errors, testing::IsEmpty());
}

TEST_F(ToonTest, ShadesInFlatTones) {
  ModelFile ball;
  modelling::addShape(ball, modelling::ellipsoid({}, Vec3(3)), {32, 16});
  charaModelToonNode toon(world.context);
  ASSERT_TRUE(build(toon, {{"version", 2}, {"meshes", json::array({mesh("./data/skin.mesh", ball)})}}));
  LightNode sun(world.context, LightType::LT_DIRECTIONAL);
  sun.SetLocalDirection({1, 0, 0});
  draw();
  // At x -1.5 and -2.2 on a ball of radius 3, the normals meet the light at cosines of 0.5 and
  // 0.73. Smooth shading would give two colours there, flat tones give one.
  EXPECT_EQ(colorAt(-1.5F, 0), colorAt(-2.2F, 0));
  EXPECT_THAT(colorAt(0.2F, 0), IsColor(colorAt(1, 0), 5));
  EXPECT_GT(colorAt(-1.5F, 0)[1], colorAt(0.2F, 0)[1] + 30);
}

TEST_F(ToonTest, BuildsOnlyTheMeshesOfItsTableAndBindsNone) {
  json config = limbConfig();
  config["meshes"].push_back(mesh("./data/skin.mesh", plate({{-1, -1}, {0, 0}})));
  charaModelToonNode plain(world.context);
  ASSERT_TRUE(build(plain, config));
  // The default table does not name limb.mesh, so only the mesh added above is built.
  EXPECT_THAT(plain.nodes, testing::ElementsAre(testing::Key("./data/skin.mesh")));
  EXPECT_EQ(plain.GetBindBox().max, Vec3(0));

  charaModelToonNode own(world.context);
  own.SetMatUse({{"limb.mesh", "hair"}});
  ASSERT_TRUE(build(own, config));
  EXPECT_THAT(own.nodes, testing::ElementsAre(testing::Key("limb.mesh")));
  own.Stop();
  EXPECT_EQ(own.UpdateAnimation(1), AnimationState::AS_DONE);
  draw();
  EXPECT_NE(colorAt(1.8F, 0), kBlack);

  charaModelToonNode wrong(world.context);
  wrong.SetMatUse({{"limb.mesh", "chara_hair"}});
  EXPECT_THAT([&] { build(wrong, config); },
              testing::ThrowsMessage<std::invalid_argument>(HasSubstr("\"chara_hair\"")));
  // The table still holds the bad type name, yet this build returns false without throwing, so the
  // skeleton is checked before the types are looked up.
  config["skeleton"].erase("animation");
  EXPECT_FALSE(build(wrong, config));
  EXPECT_THAT(errors(), HasSubstr("config.json: skeleton has no"));
}

TEST_F(ToonTest, BuildsAnotherVersionPlainlyAndWithoutARetarget) {
  json config = limbConfig();
  config["version"] = 3;
  // The missing animation that failed the build above is accepted for version 3, as is a retarget
  // path that leads nowhere.
  config["skeleton"].erase("animation");
  charaModelToonNode toon(world.context);
  ASSERT_TRUE(build(toon, config, "root:nowhere")) << errors();
  EXPECT_TRUE(toon.isSkined);
}

TEST_F(ToonTest, TheBuilderWritesBlocksAndConvertsValues) {
  const toontype::WrapperType& face = toontype::wrapperTypes().at("face");
  toonshader builder(world.context);
  builder.Parse(face.Shader, face.Properties);
  EXPECT_EQ(builder.slots.size(), 7U);
  EXPECT_THAT(builder.GetMatSrc(),
              testing::StartsWith(toondefined::skin_includeStr() +
                                  "#LIGHTING_DIRECTION_FORWARD_SINGLE SimpleDirectionHada\n"));
  builder.SetFragShaderStr("{\"Other\"}");
  // The replacement text applies to paths added from here on; the entry that Parse made keeps its
  // CharaSkinFragment.
  builder.AddRenderStr(face.Shader->RenderPaths[0]);
  EXPECT_THAT(builder.renderstr, testing::ElementsAre(HasSubstr("CharaSkinFragment"),
                                                      HasSubstr("FRAGMENT_SHADER =\n  {\"Other\"}\n")));

  // A vector of one becomes a plain float, while the absent picture and the single float for a
  // vec3 leave their parameters unset. Their slots exist all the same, or slots.at would throw.
  const toontype::Property more[] = {{"Gamma_Value", "vec1", std::vector{20.0F}},
                                     {"TEXTURE_RIM", "2d", "root:gone.png"},
                                     {"Main_Color", "vec3", 1.0F}};
  builder.AddProperties(more);
  RenderObjectEntity object(world.engine.graphics);
  builder.InitProperty(object);
  const auto value = [&](const char* name) { return object.GetParameter(builder.slots.at(name).slot); };
  EXPECT_EQ(std::get<float>(*value("Gamma_Value")), 20.0F);
  EXPECT_EQ(value("TEXTURE_RIM"), nullptr);
  EXPECT_EQ(value("Main_Color"), nullptr);
}

}  // namespace
}  // namespace kelsa::test
