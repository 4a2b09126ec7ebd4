// Loading modules, and how values reach their materials.

#include "effects/post/radialblur.h"
#include "effects/post/rgbseperate.h"
#include "tests/effects/studio.h"

namespace kelsa::test {
namespace {

using namespace std::string_literals;
using engine::TextureWrap;
using testing::ElementsAre;
using testing::HasSubstr;
using Modules = Studio;
using Parameters = Studio;

TEST_F(Modules, EachHasItsQueueAndAnUnchangedFrameMakesNothing) {
  // The first number for each module is its place in the order of effects. The table must match
  // listModules() in both directions: the size check catches an entry too many here, and at()
  // throws for a module that has none.
  const std::map<std::string, int> queues = {{"posteffect/alphachange", 310},
                                             {"posteffect/bloom", 500},
                                             {"posteffect/clipart", 100},
                                             {"posteffect/fastblur", 500},
                                             {"posteffect/glyph", 100},
                                             {"posteffect/hsladj", 100},
                                             {"posteffect/invert", 100},
                                             {"posteffect/laplacesharp", 310},
                                             {"posteffect/lut", 310},
                                             {"posteffect/mlaa", 310},
                                             {"posteffect/pdenoise", 100},
                                             {"posteffect/radialblur", 100},
                                             {"posteffect/rgbseperate", 320},
                                             {"posteffect/tunes", 100},
                                             {"filter/addblendfilter", 115},
                                             {"filter/brightnessfilter", 109},
                                             {"filter/colorinvertfilter", 108},
                                             {"filter/contrastfilter", 111},
                                             {"filter/rgb2gray", 102},
                                             {"filter/saturationfilter", 112},
                                             {"filter/thresholding", 100},
                                             {"filter/toning", 122},
                                             {"filter/bulgedistortion", 117},
                                             {"filter/stretchdistortion", 120},
                                             {"filter/radialblur", 123},
                                             {"filter/waterripple", 107},
                                             {"filter/fainted", 118},
                                             {"filter/soulhit", 119},
                                             {"filter/sharpen", 119},
                                             {"filter/sobel", 117},
                                             {"filter/fourimg", 200},
                                             {"filter/siximg", 201},
                                             {"filter/mirror", 200},
                                             {"filter/twomirror", 116}};
  ASSERT_EQ(listModules().size(), queues.size());
  for (const std::string& module : listModules()) {
    const Effect effect = attach(module);
    EXPECT_EQ(effect->post->queue(), queues.at(module)) << module;
    const auto first = draw();
    // The count is taken after the first draw, which may still create resources. The second draw
    // has the same input and must add nothing.
    const std::size_t created = engine.graphics.activate().created();
    EXPECT_EQ(draw(), first) << module;
    EXPECT_EQ(engine.graphics.activate().created(), created) << module;
  }
}

TEST_F(Modules, AreFoundByPathWithOrWithoutAnExtension) {
  dorviknode::PostEffect effect(context);
  // The three forms differ in the folder before the module's own, in a slash after the scheme and
  // in the extension. What they share is the scheme and the last two parts of the path.
  for (const char* path : {"comm:script/dorvikutility/posteffect/bloom.script", "comm:/script/filter/sobel",
                           "comm:script/filter/fourimg"}) {
    EXPECT_TRUE(effect.CreateResource(path)) << path;
  }
  // The same effect object is created three times over, and the material found is that of the last
  // module.
  EXPECT_TRUE(effect.post->GetRenderObject("comm:documents/Filter/material/fourimg.material"));
  camera.AttachPostEffect(&effect);
  // Each path breaks one thing: bloom is not a filter, docs is the wrong scheme, and the last two
  // have no folder.
  for (const std::string path : {"comm:script/filter/bloom", "docs:script/filter/sobel", "sobel", ""}) {
    EXPECT_FALSE(effect.CreateResource(path));
    expectError(path + ": no such post-effect module");
  }
  // The effect is attached, yet the picture is whole. The failed creations left nothing of
  // fourimg, which would have shown four small copies.
  EXPECT_EQ(draw(), picture);
}

TEST_F(Modules, OneThatCannotBeSetUpFailsItsCreation) {
  // Stands in for a module that fails in one of two ways: by an exception, or by asking for a
  // render object whose material does not exist.
  struct Broken : SinglePassEffect {
    explicit Broken(bool throws) : throws(throws) {}
    int Initialize(engine::PostEffectEntity& host, Vec2) override {
      if (throws) throw std::runtime_error("out of order");
      object_ = host.CreateRenderObject("root:none.material");
      return 1;
    }
    bool throws;
  };
  // Replaces the engine's loader, so the path serves here as a plain switch between the two
  // failures.
  engine.load_post_effect = [](std::string_view path) { return std::make_unique<Broken>(path == "throws"); };
  dorviknode::PostEffect effect(context);
  EXPECT_FALSE(effect.CreateResource("throws"));
  expectError("out of order");
  EXPECT_FALSE(effect.CreateResource("lacks"));
  expectError("root:none.material");
  // Neither failure may leave a half-made object behind in the effect.
  EXPECT_THAT(effect.post->GetRenderObject(), testing::IsEmpty());
}

TEST_F(Parameters, TheSlotRouteReachesTheFirstObjectOrTheNamedMaterial) {
  const Effect bloom = create("posteffect/bloom", {{"GAUSSIAN_STEP", Vec2(7, 8)}});
  const auto slot = engine.graphics.materials.GetParameterSlot("GAUSSIAN_STEP").value();
  const auto objects = bloom->post->GetRenderObject();
  // The setting reaches objects[1] and stops there. objects[2] keeps the vertical step that bloom
  // gave it, 8 pixels of a height of 36.
  EXPECT_EQ(std::get<Vec2>(*objects[1]->GetParameter(slot)), Vec2(7, 8));
  EXPECT_EQ(std::get<Vec2>(*objects[2]->GetParameter(slot)), Vec2(0, 8.0F / 36));
  EXPECT_FALSE((*bloom)["GAUSSIAN_STEP"](textureOf(picture))) << "a texture is no vector";
  // A texture is a parameter of the wrong type and is refused with false, whereas text cannot
  // become a parameter at all and throws.
  EXPECT_THROW((*bloom)["GAUSSIAN_STEP"]("text"s), std::invalid_argument);

  const Effect mlaa = create("posteffect/mlaa");
  const std::string material = "comm:documents/material/neighborblend.material";
  mlaa->RegisterParameter("PIXEL_SIZE", material);
  EXPECT_TRUE((*mlaa)["PIXEL_SIZE"](Vec2(3)));
  // The value went to the named material alone, so the other object still holds one pixel of the
  // 48 by 36 view.
  EXPECT_THAT(sent(mlaa, "PIXEL_SIZE"), near({1.0 / 48, 1.0 / 36}));
  const auto pixel_size = engine.graphics.materials.GetParameterSlot("PIXEL_SIZE").value();
  EXPECT_EQ(std::get<Vec2>(*mlaa->post->GetRenderObject(material)->GetParameter(pixel_size)), Vec2(3));
  // Registering the name again replaces its binding. This module has no object with the invert
  // material, so the setter finds no target and returns false.
  mlaa->RegisterParameter("PIXEL_SIZE", "comm:documents/material/invert.material");
  EXPECT_FALSE((*mlaa)["PIXEL_SIZE"](Vec2(3)));
}

TEST_F(Parameters, TheFieldRouteTakesOnlyValuesOfTheRightKind) {
  const Effect blur = create("posteffect/fastblur");
  // Unknown is registered too: registering does not check the name, and the missing field shows up
  // as false when a value is set.
  for (const char* name : {"Blurriness", "Vertical", "Unknown"}) blur->RegisterParameter(name);
  EXPECT_FALSE((*blur)["Blurriness"]("much"s));
  EXPECT_FALSE((*blur)["Vertical"](Vec2(1)));
  EXPECT_FALSE((*blur)["Unknown"](1.0));
  // An empty value and a list of floats belong to no supported kind, so they throw even for a
  // field that exists.
  for (const auto& value :
       {dorviknode::PostEffect::Value(), dorviknode::PostEffect::Value(std::vector{1.0F, 2.0F})}) {
    EXPECT_THAT([&] { (*blur)["Blurriness"](value); },
                testing::ThrowsMessage<std::invalid_argument>(testing::StrEq("Unsupported type")));
  }
  // The module does have this field, but the name was not registered, and the lookup itself
  // throws.
  EXPECT_THROW(std::ignore = (*blur)["Horizontal"], std::out_of_range);
}

TEST_F(Parameters, FieldsAreConvertedInTheNextFrame) {
  // Hue is wrapped and given in turns: 450 - 360 = 90 degrees is 0.25, and 360 becomes 0. Colours
  // are divided by 255, so 51 becomes 0.2, and a percentage of 40 becomes 0.4. BLEND_FACTOR goes
  // through as it is. Where both names of the dark colour are set, TUNES_COLOR_DARK wins, although
  // colorDark comes later in the list.
  const std::tuple<std::string, Settings, std::string, std::vector<float>> cases[] = {
      {"posteffect/hsladj", {{"hueAdj", 450.0}}, "HSLADJ_HUE", {0.25}},
      {"posteffect/hsladj", {{"hueAdj", engine::Parameter(-90.0F)}}, "HSLADJ_HUE", {-0.25}},
      {"posteffect/hsladj", {{"hueAdj", 360.0}}, "HSLADJ_HUE", {0}},
      {"posteffect/invert", {{"BLEND_FACTOR", 0.3}}, "BLEND_FACTOR", {0.3}},
      {"posteffect/tunes", {{"colorLight", Vec3(255, 51, 0)}}, "COLOR_LIGHT", {1, 0.2, 0}},
      {"posteffect/tunes",
       {{"TUNES_COLOR_DARK", Vec3(0)}, {"colorDark", Vec3(255)}},
       "COLOR_DARK",
       {0, 0, 0}},
      {"posteffect/tunes", {{"TUNES_ORIGIN_PERCENTAGE", 40.0}}, "BLEND_FACTOR", {0.4}},
      {"posteffect/radialblur", {{"BlurScale", 100.0}}, "UNIFORM_BLUR_SCALE", {0.018}},
      {"posteffect/radialblur", {{"BlurCenter", Vec2(0)}}, "UNIFORM_BLUR_CENTER", {0.5, 0.5}},
      {"posteffect/rgbseperate", {{"WrapS", 0.0}}, "UNIFORM_USE_BORDER", {1, 1}},
  };
  for (const auto& [module, settings, slot, expected] : cases) {
    const Effect effect = attach(module, settings);
    draw();
    EXPECT_THAT(sent(effect, slot), near(expected)) << module << ' ' << settings[0].first;
  }
}

TEST_F(Parameters, SomeFollowAResizeAndSomeKeepTheFirstSize) {
  // Modules are attached at 48 by 36 and drawn at 20 by 40, so the numbers tell which size was
  // used. The ratio of siximg is 40/20 = 2 and follows, that of fourimg is still 36/48 = 0.75.
  // CONTRAST keeps the value set before the resize, while EDGE_STRENGTH goes from 0.8 back to 0.3.
  const std::tuple<std::string, Settings, std::string, std::vector<float>> cases[] = {
      {"posteffect/bloom", {}, "GAUSSIAN_STEP", {8.0 / 20, 0}},
      {"posteffect/fastblur", {}, "GAUSSIAN_STEP", {1.0 / 20, 0}},
      {"posteffect/laplacesharp", {}, "TARGETSIZE", {20, 40}},
      {"posteffect/mlaa", {}, "PIXEL_SIZE", {1.0 / 20, 1.0 / 40}},
      {"posteffect/pdenoise", {}, "PIXEL_OFFSETS", {1.0 / 20, 1.0 / 40}},
      {"filter/bulgedistortion", {}, "ASPECT_RATIO", {0.5}},
      {"filter/contrastfilter", {{"CONTRAST", 2.0}}, "CONTRAST", {2}},
      {"filter/fourimg", {}, "RATIOASPECT", {0.75}},
      {"filter/sharpen", {}, "PIXEL_OFFSETS", {1.0 / 48, 1.0 / 36}},
      {"filter/siximg", {}, "RATIOASPECT", {2}},
      {"filter/sobel", {}, "PIXEL_OFFSETS", {1.0 / 20, 1.0 / 40}},
      {"filter/sobel", {{"EDGE_STRENGTH", 0.8}}, "EDGE_STRENGTH", {0.3}},
  };
  for (const auto& [module, settings, slot, expected] : cases) {
    // The case before left the view at 20 by 40, so the first size must be restored before
    // attaching.
    resize({48, 36});
    const Effect effect = attach(module, settings);
    resize({20, 40});
    draw();
    EXPECT_THAT(sent(effect, slot), near(expected)) << module;
  }
}

TEST_F(Parameters, BlurrinessGivesThePassesAndTheirLastStep) {
  const Effect blur = attach("posteffect/fastblur");
  // Returns the draws that the blur itself makes in one frame. The 1 taken off is the draw that
  // remains even when the blur does nothing.
  const auto draws = [&](const Settings& settings) {
    set(blur, settings);
    const std::size_t before = engine.renderer.pipeline.drawCount();
    draw();
    return engine.renderer.pipeline.drawCount() - before - 1;
  };
  // Strength is spent in steps of up to 4, one for each pass: 10 gives 4, 4 and 2, and 4.4 gives 4
  // and 0.4. Of a vector the first component counts. NaN and infinity count as 0, which still
  // takes one pass, and 1e18 is capped at 512, or 128 passes of 4.
  const std::tuple<dorviknode::PostEffect::Value, std::size_t, float> cases[] = {
      {4.0, 1, 4},          {4.4, 2, 0.4},    {10.0, 3, 2},  {Vec2(8, 1), 2, 4},
      {std::nan(""), 1, 0}, {HUGE_VAL, 1, 0}, {1e18, 128, 4}};
  for (const auto& [strength, passes, last_step] : cases) {
    // Each pass is drawn twice, once across and once down.
    EXPECT_EQ(draws({{"Blurriness", strength}}), 2 * passes);
    EXPECT_THAT(sent(blur, "GAUSSIAN_STEP"), near({last_step / 48, 0}));
  }
  // The exchange empties the list, so that the check at the end sees just the warnings that
  // follow.
  EXPECT_THAT(std::exchange(log.warnings, {}),
              ElementsAre(HasSubstr("nan counts as 0"), HasSubstr("inf counts as 0"), HasSubstr("512")));

  // One direction is left: 16 / 4 = 4 passes, drawn once each.
  EXPECT_EQ(draws({{"Blurriness", 16.0}, {"Vertical", false}}), 4U);
  EXPECT_EQ(draws({{"Horizontal", false}}), 1U);
  EXPECT_EQ(draw(), picture);
  // One warning for each of the two frames drawn with both directions off.
  EXPECT_EQ(log.warnings, std::vector(2, "Horizontal and Vertical both false"s));
}

TEST_F(Parameters, TheBlurCentreMovesUntilAResize) {
  const Effect effect = attach("posteffect/radialblur", {{"BlurScale", 300.0}});
  // The centre is given in pixels, and (10.5, 5.5) is the middle of pixel (10, 5). A radial blur
  // leaves its centre unmoved, so that pixel must come out unchanged even at a strong scale.
  dynamic_cast<radialblur&>(*effect->post->script()).SetBlurCenter({10.5, 5.5});
  EXPECT_EQ(pixelAt(draw(), 10, 5), pixelAt(picture, 10, 5));
  resize({20, 40});
  draw();
  EXPECT_THAT(sent(effect, "UNIFORM_BLUR_CENTER"), near({0.5, 0.5}));
}

TEST_F(Parameters, ChannelsWrapAsToldAndTheSceneKeepsItsOwnModes) {
  const Effect effect = attach("posteffect/rgbseperate");
  auto& channels = dynamic_cast<rgbseperate&>(*effect->post->script());
  channels.SetWrap(TextureWrap::TW_REPEAT, TextureWrap::TW_CLAMP_TO_BORDER);
  channels.SetOffsetG(0.5, 0);
  // Half the width is 24 pixels, so column 30 reads column 54, which repeats as 54 - 48 = 6. Index
  // 1 is the green channel.
  EXPECT_EQ(pixelAt(draw(), 30, 7)[1], pixelAt(picture, 6, 7)[1]);
  EXPECT_THAT(sent(effect, "UNIFORM_USE_BORDER"), near({0, 1}));

  const auto slot = engine.graphics.materials.GetParameterSlot("TEXTURE_SCREEN").value();
  // The wrap modes are the channels' own business. Had they been set on the scene's texture, other
  // users of it would see them too.
  const auto scene = std::get<engine::TexturePtr>(*effect->post->GetRenderObject()[0]->GetParameter(slot));
  EXPECT_EQ(scene->GetWrap(), std::pair(TextureWrap::TW_CLAMP_TO_EDGE, TextureWrap::TW_CLAMP_TO_EDGE));
}

}  // namespace
}  // namespace kelsa::test
