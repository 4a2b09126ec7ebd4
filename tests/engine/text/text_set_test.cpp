/*
 * Checks line decoding, glyph lists, the lifetime of texture pages and the handling of bad fonts
 * on a text set with a captured log and a temporary folder. A test inserts a string, asks for its
 * text at a size and style, and looks at the glyphs or the page it gets back.
 */
#include "engine/text/text_set.h"

#include <gmock/gmock.h>

#include "engine/text/sdf_text_set.h"
#include "engine/text/utf8.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::engine {
namespace {

struct TextSetTest : testing::Test {
  Text get(std::string_view text, float size, bool bold = false, bool italic = false) {
    return set.GetText(set.InsertString(text), {size, 0}, bold, italic);
  }

  // Members are built in this order: files needs log and root, and set needs log and files.
  test::CapturedLog log;
  test::TempDir root;
  FileSystem files{log, Folders::besideProgram(root.path())};
  TextSetEntity set{log, files, "docs:font/sans.ttf"};
};

TEST(DecodeLine, ReplacesWhatIsNotACharacter) {
  EXPECT_EQ(decodeLine("aé€😀\n"), U"aé€😀 ");
  EXPECT_EQ(decodeLine("Zoë"), U"Zoë");
  // Each bad byte gives one replacement: four before the z, two for the character cut short at the
  // end.
  EXPECT_EQ(decodeLine("\x80\xC0\xAF\xE2z\xF0\x9F"), U"\uFFFD\uFFFD\uFFFD\uFFFDz\uFFFD\uFFFD");
}

TEST_F(TextSetTest, EachStyleHasItsOwnGlyphAndTheSizeIsCapped) {
  const auto width = [](const Text& text) { return text.GetGlyphList().at(0).size.x; };
  EXPECT_GT(width(get("V", 60, true)), width(get("V", 60)));
  EXPECT_GT(width(get("V", 60, false, true)), width(get("V", 60)));
  EXPECT_EQ(width(get("V", 1e9F)), width(get("V", 254)));
  EXPECT_THAT(get("V ", -3).GetGlyphList(), testing::SizeIs(2));
  EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(TextSetTest, AStringThatOverflowsGetsANewPageAndReleasedPagesGo) {
  const int id = set.InsertString("ab");
  // Weak, so that the test itself does not keep the page alive.
  const std::weak_ptr first = set.GetText(id, Vec2(30), false, false).GetTextureEntity();
  const Text large = get("ABCDEFGH", 254);
  EXPECT_EQ(large.GetTextureEntity()->GetSize(), IVec2(1024));
  EXPECT_THAT(large.GetGlyphList(), testing::SizeIs(8));
  EXPECT_EQ(get("A", 254).GetGlyphList()[0].uv, large.GetGlyphList()[0].uv);
  EXPECT_FALSE(first.expired());
  set.ReleaseText(id);
  EXPECT_TRUE(first.expired());
}

TEST_F(TextSetTest, ABadFontOrTableIsNamedAndGivesNoGlyphs) {
  for (const char* content : {"", "{}", "[[65, 0, 0, 1]]", "[[-1, 0, 0, 1, 1]]", "[[65, 0, 0, 1, 1e300]]"}) {
    root.write("bad", content);
    TextSetEntity font(log, files, "root:bad");
    EXPECT_THAT(font.GetText(font.InsertString("A"), Vec2(20), false, false).GetGlyphList(),
                testing::IsEmpty());
    SDFTextSetEntity table(log, files);
    table.ReadUVInfo("root:bad");
    table.InsertString("A");
    EXPECT_THAT(table.GetString().GetUVList(), testing::IsEmpty());
    // The same content is read once as a font and once as a table, hence two errors; the exchange
    // empties the log for the next content.
    EXPECT_THAT(std::exchange(log.errors, {}),
                testing::AllOf(testing::SizeIs(2), testing::Each(testing::HasSubstr("root:bad"))));
  }
}

}  // namespace
}  // namespace kelsa::engine
