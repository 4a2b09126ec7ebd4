/*
 * Checks how readDescription turns the JSON of a particle description into a Description. The
 * tests put a text into a temporary folder, which the file system knows as the docs scheme, read
 * it through a new cache and compare the resulting fields. The helpers nest: affector wraps one
 * record into a list, read wraps that into a document with a type, and readText stores and parses
 * the result. Malformed input has to end in a ResourceError that names both the file and the key.
 */
#include "models/particles/description.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/resource_error.h"
#include "framework/kelsajson.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::test {
namespace {

using namespace engine;
using dorviknode::particlenode::Description;
using testing::HasSubstr;

constexpr char kParts[] = R"("VertexShaderParts": ["A"], "FragmentShaderParts": ["B"])";

class ParticleDescription : public testing::Test {
 protected:
  // The text is written before a new cache reads it, so a test can reuse one file name without
  // meeting the content of an earlier call.
  Description readText(std::string_view text, const std::string& name = "fx/a.json") {
    folder.write(name, text);
    JsonCache cache(log, files);
    return dorviknode::particlenode::readDescription(cache, "docs:" + name);
  }

  Description read(std::string_view data, std::string_view type = "CPU") {
    // Doubled braces leave fmt as single ones, so data is passed as the bare keys that go inside
    // the Data object.
    return readText(fmt::format(R"({{"Type": "{}", "Data": {{{}}}}})", type, data));
  }

  template <class Kind>
  Kind affector(std::string_view record) {
    // With no affector at() throws, and with one of another kind std::get throws, so a wrong parse
    // fails the test here.
    return std::get<Kind>(read(fmt::format(R"("Affector": [{}])", record)).affectors.at(0));
  }

  CapturedLog log;
  TempDir folder;
  // Built from log and folder, so it has to stay declared after both.
  FileSystem files{log, {.docs = folder.path()}};
};

TEST_F(ParticleDescription, RangedValues) {
  // Constant takes Value for both ends, and the malformed Min of 7 does no harm; without Constant
  // it is Value that is passed over. Components the record does not give stay 0. The last two
  // records yield no bounds instead of an error.
  const std::pair<const char*, std::optional<Range<Vec4>>> cases[] = {
      {R"("DataType": 1, "Constant": true, "Value": [2, 3], "Min": 7)", {{{2, 3, 0, 0}, {2, 3, 0, 0}}}},
      {R"("DataType": 1, "Min": {"x": 1, "y": 2}, "Max": {"x": 3, "y": 4})", {{{1, 2, 0, 0}, {3, 4, 0, 0}}}},
      {R"("DataType": 0, "Min": {"n": 1}, "Max": {"n": 2}, "Value": 7)", {{{1, 0, 0, 0}, {2, 0, 0, 0}}}},
      {R"("DataType": 4, "Constant": true, "Value": [1, 2, 3, 4, 5])", std::nullopt},
      {R"("DataType": 2)", std::nullopt},
  };
  for (const auto& [keys, bounds] : cases) {
    const auto value = affector<ValueAffector>(fmt::format(R"({{"Affect": 25, {}}})", keys));
    EXPECT_EQ(value.quantity, Quantity::Offset);
    EXPECT_EQ(value.bounds, bounds) << keys;
  }
}

TEST_F(ParticleDescription, Shapes) {
  // Both codes read the same keys; they differ in upper_half, which 26 sets.
  for (const int code : {22, 26}) {
    const auto sphere = std::get<SphereAffector>(affector<ShapeAffector>(fmt::format(
        R"({{"Affect": {}, "Center": [1, 2, 3], "Radius": 4, "EmitterFromShell": true}})", code)));
    EXPECT_EQ(std::tie(sphere.center, sphere.radius, sphere.from_shell, sphere.upper_half),
              std::tuple(Vec3(1, 2, 3), 4, true, code == 26));
  }
  const auto cone = std::get<ConeAffector>(
      affector<ShapeAffector>(R"({"Affect": 23, "Radius": 2, "Length": 3, "Angle": 4, "EmitterFrom": 3})"));
  // The record has no arc, so the full 360 is the default.
  EXPECT_EQ(std::tie(cone.radius, cone.length, cone.angle, cone.arc, cone.from),
            std::tuple(2, 3, 4, 360, ConeAffector::From::Mantle));
  // Height is left out and becomes 1.
  EXPECT_EQ(std::get<BoxAffector>(affector<ShapeAffector>(R"({"Affect": 24, "Width": 2, "Depth": 3})")).size,
            Vec3(2, 1, 3));
  // A mesh name is taken relative to the folder of the description, here docs:fx.
  EXPECT_EQ(affector<Description::Mesh>(R"({"Affect": 27, "Mesh": "fox"})").folder, "docs:fx/fox");
}

TEST_F(ParticleDescription, ASheetUsesRowAndConstantFrameOnlyWhenToldTo) {
  const auto sheet = [&](std::string_view keys) {
    return affector<AnimationAffector>(fmt::format(R"({{"Affect": 21, "Tiles": [4, 2], "Cycles": 3, {},
        "Row": {{"Min": {{"n": 1}}, "Max": {{"n": 1}}}}, "StartFrame": {{"Min": {{"n": 2}}, "Max": {{"n": 3}}}},
        "ConstantFrame": {{"Min": {{"n": 4}}, "Max": {{"n": 5}}}}}})",
                                                   keys));
  };
  const auto whole = sheet(R"("AnimationMode": 0)");
  // 4 x 2 tiles make 8 frames, and 3 cycles play 8 x 3 = 24 of them. The Row in the record is
  // ignored in mode 0.
  EXPECT_EQ(whole.layout(), Vec4(4, 2, 8, 24));
  EXPECT_EQ(whole.row, Range<float>());
  EXPECT_EQ(whole.start_frame, (Range<float>{2, 3}));
  const auto row = sheet(R"("AnimationMode": 5, "IsConstantFrame": true)");
  // One row holds 4 frames, and a constant frame brings the number of played frames down to 0.
  EXPECT_EQ(row.layout(), Vec4(4, 2, 4, 0));
  EXPECT_EQ(row.row, (Range<float>{1, 1}));
  EXPECT_EQ(row.constant_frame, (Range<float>{4, 5}));
}

TEST_F(ParticleDescription, ParametersOfAllPassesLandOnOneModifier) {
  auto modifier = read(fmt::format(R"("Pass": [
    {{{0}, "Parameters": [
      {{"Name": "Scale", "Data": [{{"Type": "Base", "Value": 2}}, {{"Type": "Random", "Value": 0.5}}, {{"Type": "Odd"}},
        {{"Type": "Curve", "Value": [{{"Point": [0, 1], "Right_mode": "Free", "Right_tangent": 7}}]}}]}},
      {{"Name": "Whatever", "Data": [{{"Type": "Gravity", "Value": [0, -9, 0]}}, {{"Type": "Base", "Value": 1}}]}}]}},
    {{{0}, "Parameters": [
      {{"Name": "Scale", "Data": [{{"Type": "Base", "Value": 3}}, {{"Type": "Curve", "Value": [{{"Point": [1, 0]}}]}}]}},
      {{"Name": "Color", "Data": [{{"Type": "Gradient", "Value": [{{"Offset": 0.5, "Value": [1, 0.5, 0]}}]}},
        {{"Type": "Base", "Value": 9}}, {{"Type": "Gravity", "Value": [1, 1, 1]}}]}}]}}])",
                                   kParts))
                      .modifier;
  auto& scale = modifier[ParticleParam::Scale];
  // The later pass overwrites the base 2, while the randomness of the first pass survives because
  // the second gives none. The entry of type Odd is skipped.
  EXPECT_EQ(scale.base, 3);
  EXPECT_EQ(scale.randomness, 0.5F);
  // Curve points add up over the passes. addCurve hands back the curve that is already there, so
  // calling it to read loses nothing.
  ASSERT_EQ(scale.addCurve().count(), 2);
  EXPECT_EQ(scale.addCurve().at(0)->right.mode, TangentMode::Free);
  EXPECT_EQ(scale.addCurve().at(0)->right.slope, 7);
  // Gravity counts under the unknown name Whatever but not under Color, whose Base of 9 is passed
  // over as well.
  EXPECT_EQ(modifier.gravity, Vec3(0, -9, 0));
  EXPECT_EQ(modifier.base(ParticleParam::Color), 1);
  EXPECT_EQ(modifier.addGradient().Interpolate(0.5F), Vec3(1, 0.5F, 0));
}

TEST_F(ParticleDescription, APassKeepsTheUniformsAndTexturesThatMeanSomething) {
  const auto pass = read(fmt::format(R"("Textures": [{{"Slot": 99}}, {{"Path": "b.png", "Slot": 1}}],
    "Pass": [{{{}, "TextureIndex": [0, 2, 3], "Parameters": [
      {{"Name": "M", "DataType": "Mat4", "Value": [1]}}, {{"DataType": "Float", "Value": [1]}},
      {{"Name": "V", "DataType": "Vec2", "Value": [1, 2, 3]}}]}}])",
                                     kParts),
                         "GPU")
                        .passes.at(0);
  // TextureIndex counts from 1: 2 means b.png, while 0 and 3 point at no texture and are dropped.
  // The record with slot 99 raises no error, as no index uses it.
  ASSERT_EQ(pass.textures.size(), 1U);
  EXPECT_EQ(pass.textures[0].slot, ShaderEntity::TEXTURE_BUMP);
  EXPECT_EQ(pass.textures[0].path, "docs:fx/b.png");
  // The Mat4 and the uniform without a name are dropped. V is a Vec2, so its third number is cut
  // off.
  ASSERT_EQ(pass.uniforms.size(), 1U);
  EXPECT_EQ(pass.uniforms[0].name, "V");
  EXPECT_EQ(std::get<Vec2>(pass.uniforms[0].value), Vec2(1, 2));
}

TEST_F(ParticleDescription, ANameWithoutAFolderLiesInItsScheme) {
  const auto description =
      readText(R"({"Type": "CPU", "Data": {"Affector": [{"Affect": 27, "Mesh": "m"}]}})", "a.json");
  EXPECT_EQ(std::get<Description::Mesh>(description.affectors.at(0)).folder, "docs:/m");
}

TEST_F(ParticleDescription, AnErrorNamesFileAndKey) {
  const auto cpu = [](std::string_view data) {
    return fmt::format(R"({{"Type": "CPU", "Data": {{{}}}}})", data);
  };
  // Each text breaks one rule and is paired with words its message must contain. 1e99 does not fit
  // a float, and the faulty second affector proves that the index is counted. Slot 8 is an error
  // here because the pass uses that texture.
  const std::pair<std::string, const char*> cases[] = {
      {"{", "malformed"},
      {"null", "no particle description"},
      {"[]", "not an object"},
      {R"({"Type": "CPU"})", "Data"},
      {R"({"Type": "TPU", "Data": {}})", "Type"},
      {R"({"Type": "GPU", "ParticleWidth": 1e99, "Data": {}})", "ParticleWidth"},
      {cpu(R"("Transform": {})"), R"(Data.Transform has no "LocalRotation")"},
      {cpu(R"("Affector": [{"Affect": 1.5}])"), "Affector[0].Affect"},
      {cpu(R"("Affector": [{"Affect": 22}, {"Affect": 22, "Center": [1]}])"), "Affector[1].Center"},
      {cpu(R"("Pass": [{"VertexShaderParts": ["A"]}])"), "FragmentShaderParts"},
      {cpu(R"("Textures": [{"Path": "a.png", "Slot": 8}], "Pass": [{"TextureIndex": [1]}])"),
       "Textures[0].Slot"},
  };
  for (const auto& [text, key] : cases) {
    // The init capture gives the lambda an ordinary reference, since not every compiler lets it
    // capture a structured binding.
    EXPECT_THAT(([&, &content = text] { readText(content); }),
                testing::ThrowsMessage<ResourceError>(AllOf(HasSubstr("docs:fx/a.json"), HasSubstr(key))));
  }
}

}  // namespace
}  // namespace kelsa::test
