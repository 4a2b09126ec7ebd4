// Clip art and glyph text.

#include <fmt/core.h>

#include "effects/pass.h"
#include "effects/post/glyph_expression.h"
#include "effects/post/glyph_layout.h"
#include "tests/effects/studio.h"

namespace kelsa::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using ClipArt = Studio;
using GlyphText = Studio;

/// Red, green; blue, transparent.
engine::Parameter quarters() {
  // The last entry is white with zero alpha, so a blend that ignored alpha could let that white
  // through.
  const Rgba colors[] = {kRed, kGreen, kBlue, {255, 255, 255, 0}};
  return textureOf(paintImage({2, 2}, [&](int x, int y) { return colors[2 * y + x]; }));
}

TEST_F(ClipArt, EachModeScalesForTheView) {
  show(solidImage({200, 100}, kBlack));
  const Effect art = attach("posteffect/clipart");
  // Expected scales are shares of the 200 by 100 view. For a size of 50 by 50, pixel gives 50/200
  // and 50/100. Fit enlarges the square to 100 by 100, hence 0.5 and 1; fill goes on to 200 by
  // 200, hence 1 and 2.
  const std::pair<const char*, Vec2> cases[] = {
      {"match", {1, 1}}, {"pixel", {0.25, 0.5}}, {"fit", {0.5, 1}}, {"stretch", {1, 1}}, {"fill", {1, 2}}};
  const auto scale = [&] {
    return Vec2(sent(art, "CLIPART_TRANSFORM")[0], sent(art, "CLIPART_TRANSFORM")[5]);
  };
  for (const auto& [mode, expected] : cases) {
    set(art, {{"clipartConfig", fmt::format(R"({{"size":[50,50],"transform":"{}"}})", mode)}});
    draw();
    EXPECT_EQ(scale(), expected) << mode;
  }
  // The last case left the mode at fill and nothing is set again, so the scale must follow the
  // view by itself: 200 by 200 is 4 times the width and once the height.
  show(solidImage({50, 200}, kBlack));
  draw();
  EXPECT_EQ(scale(), Vec2(4, 1));
  set(art, {{"clipartConfig", R"({"size":[0,0],"transform":"pixel"})"s}});
  draw();
  EXPECT_EQ(scale(), Vec2(0)) << "a picture may shrink to nothing";
}

TEST_F(ClipArt, BlendsUprightAndKeepsTheLastGoodConfiguration) {
  constexpr Rgba kGrey{102, 102, 102, 255};
  show(solidImage({40, 20}, kGrey));
  const Effect art = attach("posteffect/clipart",
                            {{"clipartTexture", quarters()},
                             {"clipartConfig", R"({"size":[8,8],"transform":"fit","blend":"multiply"})"s}});
  // Fit makes the picture 20 by 20 in the middle of the view, over columns 10 to 29. Column 5 lies
  // outside it, and (25, 15) falls in the transparent quarter.
  const auto laid = draw();
  EXPECT_EQ(pixelAt(laid, 15, 5), kRed);
  EXPECT_EQ(pixelAt(laid, 15, 15), kBlue);
  EXPECT_EQ(pixelAt(laid, 25, 15), kGrey);
  EXPECT_EQ(pixelAt(laid, 5, 5), kGrey);

  set(art, {{"clipartConfig", R"({"size":[8,8],"transform":"fit","blend":"screen"})"s}});
  const auto screened = draw();
  // Screen gives 1 - (1 - a)(1 - b): red stays 1, while green and blue become 1 - 1 * 0.6 = 0.4,
  // which is 102.
  EXPECT_EQ(pixelAt(screened, 15, 5), (Rgba{255, 102, 102, 255}));
  EXPECT_EQ(pixelAt(screened, 25, 15), kGrey);

  // Kept to compare pointers later: a rejected configuration must not rebuild the render objects.
  const auto objects = art->post->GetRenderObject();
  for (const std::string bad : {"", "{", "null", "[]", "{}", R"({"size":[1]})", R"({"size":["a",2]})",
                                R"({"size":[0,4],"transform":"fit"})"}) {
    SCOPED_TRACE(bad);
    set(art, {{"clipartConfig", bad}});
    draw();
    EXPECT_EQ(draw(), screened);
    expectError("clipartConfig");
  }
  EXPECT_EQ(art->post->GetRenderObject(), objects);
}

TEST_F(ClipArt, ItAndTheGlyphAtlasAreSentOnlyWhenTheyChange) {
  const std::string cases[][3] = {{"clipart", "clipartTexture", "clipart_transform"},
                                  {"glyph", "glyphTexture", "glyph"}};
  for (const auto& [module, field, material] : cases) {
    const Effect effect = attach("posteffect/" + module);
    // The slot route writes red straight into the material, past the module's own field. A module
    // that sent its texture again in each frame would overwrite it during draw().
    effect->RegisterParameter("TEXTURE_DIFFUSE", effectMaterial(material));
    EXPECT_TRUE((*effect)["TEXTURE_DIFFUSE"](textureOf(solidImage({1, 1}, kRed))));
    EXPECT_EQ(pixelAt(draw(), 5, 5), kRed) << module;
    set(effect, {{field, textureOf(solidImage({1, 1}, kBlue))}});
    EXPECT_EQ(pixelAt(draw(), 5, 5), kBlue) << module;
  }
}

TEST_F(ClipArt, AReplacedBlendObjectIsReleasedAndItsSetterDoesNothing) {
  const Effect art = attach("posteffect/clipart");
  // A weak pointer, so that the test itself does not keep the object alive.
  const std::weak_ptr first = art->post->GetRenderObject().back();
  art->RegisterParameter("TEXTURE_CLIPART");
  const Settings config = {{"clipartConfig", R"({"size":[1,1]})"s}};
  set(art, config);
  draw();
  EXPECT_TRUE(first.expired());
  EXPECT_FALSE((*art)["TEXTURE_CLIPART"](quarters()));

  const auto objects = art->post->GetRenderObject();
  EXPECT_EQ(objects.size(), 2U);
  set(art, config);
  draw();
  EXPECT_EQ(art->post->GetRenderObject(), objects);
}

TEST(GlyphExpression, IsArithmeticAndNothingElse) {
  const glyph::Variables variables{1, 2, 0.01};
  // 8/4/2 and 1-2-3 check the grouping: taken from the right they would give 4 and 2.
  const std::pair<const char*, float> good[] = {
      {"1.5", 1.5}, {" .5 ", 0.5}, {"1+2*3", 7},        {"(1 + 2) * 3", 9},
      {"8/4/2", 1}, {"1-2-3", -4}, {"2*-(-height)", 4}, {"width - 32*pixel", 0.68}};
  for (const auto& [text, value] : good) EXPECT_FLOAT_EQ(glyph::evaluate(text, variables), value) << text;
  // Standard number parsers accept nan and inf, so 1/inf could pass as 0. 1e99 exceeds a float,
  // and the long runs must end in the exception, not in a stack overflow.
  for (const std::string& text :
       {""s, "1+"s, "(1"s, "1)"s, "1 2"s, "widths"s, "2^3"s, "exit(1)"s, "1/0"s, "nan"s, "1/inf"s, "1e99"s,
        std::string(100000, '('), std::string(100000, '-')}) {
    EXPECT_THROW(std::ignore = glyph::evaluate(text, variables), std::invalid_argument) << text.substr(0, 20);
  }
}

TEST(GlyphLayout, PlacesEachLineByItsAnchor) {
  // The second A wins, and D lies beyond the grid.
  const auto mapping = glyph::readMapping(R"({"row":2,"col":2,"map":"ABCAD"})");
  const auto settings = glyph::readSettings(
      R"([{"size":[0.1,"0.1"],"spacing":[0.1,0],"anchor":[0.5,0.5],"offset":[0.5,0.5]},
          {"size":["height/10","20*pixel"],"anchor":[1,1],"offset":["width","width"]}])",
      {100, 200});
  // Blank lines use up no setting, characters without a cell take no room, and the final C has no
  // setting left. The first line is thus three glyphs, 0.3 wide, starting at 0.5 - 0.15 = 0.35.
  const auto glyphs = glyph::layOutText("\nA?BDC\n\nB\nC", settings, mapping);
  // Variables are shares of the axis they are used on. In the 100 by 200 view, height/10 is 0.2
  // across, 20*pixel is 0.1 down, and width is 1 across but 0.5 down. Cells are column, then row.
  const std::pair<std::vector<float>, IVec2> expected[] = {{{0.35, 0.45, 0.45, 0.55}, {1, 1}},
                                                           {{0.45, 0.45, 0.55, 0.55}, {1, 0}},
                                                           {{0.55, 0.45, 0.65, 0.55}, {0, 1}},
                                                           {{0.8, 0.4, 1, 0.5}, {1, 0}}};
  ASSERT_EQ(glyphs.size(), std::size(expected));
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const auto& [rect, cell] = glyphs[i];
    EXPECT_THAT((std::vector{rect.x1, rect.y1, rect.x2, rect.y2}), near(expected[i].first)) << i;
    EXPECT_EQ(cell, expected[i].second) << i;
  }
}

TEST_F(GlyphText, DrawsOverThePictureAndKeepsTheLastGoodState) {
  show(solidImage({40, 40}, kBlack));
  const Effect text = attach(
      "posteffect/glyph",
      {{"glyphTexture", quarters()},
       {"glyphMapping", R"({"row":2,"col":2,"map":"rgb "})"s},
       {"glyphSetting", R"([{"size":["10*pixel",0.25],"spacing":["10*pixel",0]},{"offset":[0,0.5]}])"s},
       {"glyphText", "g r\nb"s}});
  const auto written = draw();
  EXPECT_THAT((std::array{pixelAt(written, 5, 5), pixelAt(written, 15, 5), pixelAt(written, 25, 5),
                          pixelAt(written, 5, 15), pixelAt(written, 5, 25)}),
              ElementsAre(kGreen, kBlack, kRed, kBlack, kBlue));

  // A bad second entry, as in the last case, rejects the whole list.
  const std::pair<std::string, std::string> bad[] = {{"glyphMapping", "{"},
                                                     {"glyphMapping", R"({"row":0,"col":2,"map":"g"})"},
                                                     {"glyphMapping", R"({"row":1,"col":1e30,"map":"g"})"},
                                                     {"glyphMapping", R"({"row":1,"col":1})"},
                                                     {"glyphSetting", "{}"},
                                                     {"glyphSetting", "[3]"},
                                                     {"glyphSetting", R"([{"size":[1]}])"},
                                                     {"glyphSetting", R"([{},{"anchor":[0,"quit"]}])"}};
  for (const auto& [field, value] : bad) {
    SCOPED_TRACE(value);
    set(text, {{field, value}});
    draw();
    EXPECT_EQ(draw(), written);
    expectError(field);
  }

  // Ten pixels are now an eighth of the width, so r still covers columns 20 to 29. Had the old
  // share of 0.25 been kept, the space would lie there.
  show(solidImage({80, 40}, kBlack));
  EXPECT_EQ(pixelAt(draw(), 25, 5), kRed) << "the last good setting follows a resize";
  set(text, {{"glyphText", ""s}});
  EXPECT_EQ(draw(), picture);
}

TEST_F(GlyphText, GlyphsBeyondTheLimitAreDropped) {
  const Effect text = attach("posteffect/glyph", {{"glyphText", std::string(16390, ' ')}});
  draw();
  draw();
  // Four vertices for each of 16384 glyphs make 65536; the other six glyphs are dropped. Two draws
  // give one warning.
  EXPECT_EQ(text->post->GetRenderObject().back()->GetVertexStream()->size(), 65536U);
  EXPECT_THAT(log.warnings, ElementsAre(HasSubstr("16384")));
}

}  // namespace
}  // namespace kelsa::test
