/*
 * Checks the general helpers: hashing, random draws, text and table formatting, path handling and
 * the debug hooks. Most expectations are exact numbers or strings, so a changed rounding,
 * separator or key order shows up at once. Tests that touch the disk work in a temporary folder,
 * and log output is captured and compared line by line.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "framework/fsutility.h"
#include "framework/kelsadebug.h"
#include "framework/tables.h"
#include "framework/utility.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa {
namespace {

using nlohmann::json;
using testing::ElementsAre;
namespace fs = std::filesystem;

// Each step takes hash * 31 + byte: for "abc", 97 * 961 + 98 * 31 + 99 = 96354. The accented
// letter is the two UTF-8 bytes 195 and 169, which a signed char would turn negative.
TEST(Utility, HashTakesUnsignedBytesAndWrapsAt32Bits) {
  EXPECT_EQ(hash(""), 0);
  EXPECT_EQ(hash("abc"), 96354);
  EXPECT_EQ(hash("é"), 31 * 195 + 169);
  EXPECT_EQ(hash("Hello World"), -862545276);
  // A number is hashed as its text, without a decimal part when it is whole.
  EXPECT_EQ(hash(12.0), hash("12"));
}

// The second member is the next seed, seed * 2045 + 1 before reduction: 0 gives 1 and 1 gives
// 2046. A negative seed stays negative, so the draw can fall below the lower bound, as -2 does.
TEST(Utility, GetRandomFollowsItsRecurrence) {
  EXPECT_EQ(getRandom(1, 6, 0), (RandomDraw{1, 1}));
  EXPECT_EQ(getRandom(1, 6, 1), (RandomDraw{1, 2046}));
  EXPECT_EQ(getRandom(1, 6, 2046), (RandomDraw{6, 1038343}));
  EXPECT_EQ(getRandom(1, 6, -300), (RandomDraw{-2, -613499}));
}

TEST(Utility, TextFunctions) {
  // Each character of the second argument separates, and empty pieces are dropped.
  EXPECT_THAT(string::split(",a,,b;c;", ",;"), ElementsAre("a", "b", "c"));
  // A character after % belongs to the escape and is kept; the c follows a complete %% and is
  // expanded.
  EXPECT_EQ(string::caseinsensitive("aB1%d%%c"), "[aA][bB]1%d%%[cC]");
  EXPECT_THAT(*getCharList(-1.5), ElementsAre("-", "1", ".", "5"));
  EXPECT_EQ(numberText(200.0 / 3), "66.666666666667");

  EXPECT_EQ(string::tovector("7"), string::AnyVector(7.0F));
  EXPECT_EQ(string::tovector("1, 2"), string::AnyVector(Vec2(1, 2)));
  EXPECT_EQ(string::tovector("1,2,-3,.5"), string::AnyVector(Vec4(1, 2, -3, 0.5)));
  // No components, too many, text that is not a number, trailing characters and a value beyond
  // float range are all refused.
  for (const char* bad : {"", "1,2,3,4,5", "1,x", "1,2x", "1e99"}) EXPECT_FALSE(string::tovector(bad)) << bad;
}

TEST(Utility, EnumsCurvesAndClamping) {
  EXPECT_EQ(CreatEnumTable({"A", "B"}).at("A"), 1);
  // The second argument is an offset, so A is 11 and B is 12.
  EXPECT_EQ(CreatEnumTable({"A", "B"}, 10).at("B"), 12);
  EXPECT_THAT(CreatCoefTable({"A", "B"}), ElementsAre(0, 0));
  // x is 0.5625 * 16 + 0.0625 * 32 = 11, and y is 0.375 * 8 = 3.
  EXPECT_EQ(calculateBezierPointForQuadratic(0.25, {16, 0}, {0, 8}, {32, 0}), Vec3(11, 3, 0));
  EXPECT_EQ(math::clamp(5, 0, 3), 3);
  EXPECT_EQ(math::clamp(-1, 0, 3), 0);
}

TEST(Tables, DumpAsTreesAndAsText) {
  const json table = json::parse(R"({"ab": {"c": 2, "d": true}, "e": ["x", 1.5]})");
  test::CapturedLog log;
  printTable(log, table);
  Print_Table(log, table);
  Print_Table(log, json::object());
  EXPECT_THAT(log.lines, ElementsAre("+ab+c [2]", "|  +d [true]", "+e+1 [x]", "  +2 [1.5]", ""));

  // List entries are shown with keys from 1.
  EXPECT_EQ(TableToStr(table), "{ab:{c:2,d:true,},e:{1:x,2:1.5,},}");
  EXPECT_EQ(TableKeysToStr(table), "{ab,e,}");
  EXPECT_EQ(getTableCount(table), 2);
  EXPECT_TRUE(tableEmpty(nullptr));
}

TEST(FsUtility, DirnameDropsTheLastComponent) {
  // Trailing separators do not count as a component, and a path without a parent comes back
  // unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"a/b/c", "a/b/"}, {"a/b//", "a/"}, {"/a", "/"}, {"file", "file"}, {"a/", "a/"}, {"/", "/"}, {"", ""}};
  for (const auto& [path, parent] : cases) EXPECT_EQ(fsutility::dirname(path), parent) << path;
  // The result is joined with forward slashes whatever separator was given; a path returned
  // unchanged keeps its own.
  EXPECT_EQ(fsutility::dirname("a\\b", '\\'), "a/");
  EXPECT_EQ(fsutility::dirname("a\\", '\\'), "a\\");
  EXPECT_EQ(fsutility::dirname("a\\b"), "a\\b");
}

TEST(FsUtility, RmkdirCreatesParentsAndNamesEachLevelThatFailed) {
  const test::TempDir dir;
  const std::string base = dir.path();
  EXPECT_TRUE(fsutility::rmkdir(base + "\\x\\y\\", '\\'));
  EXPECT_EQ(fsutility::attributes(base + "/x/y").value().mode, fs::file_type::directory);
  // A directory that already exists counts as success.
  EXPECT_TRUE(fsutility::rmkdir(base + "/x"));

  EXPECT_EQ(fsutility::rmkdir("absent/b").error,
            "mkdir: unable to create root directory (creating absent/b)");
  // A plain file stands where a directory is needed, so no level below it can be created.
  dir.write("file", "");
  EXPECT_THAT(fsutility::rmkdir(base + "/file/a/b").error.value(),
              testing::EndsWith(" (creating " + base + "/file/a/b)"));
}

TEST(DebugHooks, ActOnlyOnWindowsWhereTheDebuggerWins) {
  const struct {
    Platform platform;
    bool debug, profiler;
    const char* debugger_calls;
    bool report;
  } cases[] = {{Platform::Windows, false, false, "", false},
               {Platform::Windows, false, true, "", true},
               {Platform::Windows, true, true, "start()", false},
               {Platform::Android, true, false, "", false},
               {Platform::Android, false, true, "", false}};
  for (const auto& c : cases) {
    // The index comes from the address, so c has to be a reference into the array.
    SCOPED_TRACE(&c - cases);
    test::CapturedLog log;
    const test::TempDir dir;
    const fs::path report = dir.path() / "profiler.txt";
    std::string calls;
    // Each callback leaves its own mark, so the string records the order: start, then entering and
    // leaving the scope.
    const RemoteDebugger debugger{[&] { calls += "start"; }, [&] { calls += '('; }, [&] { calls += ')'; }};
    DebugHooks hooks(log, c.platform, {c.debug, c.profiler, debugger, dir.path()});

    hooks.PROFILER_START();
    { const DebugHooks::Scope scope(hooks, "OnData"); }
    EXPECT_EQ(calls, c.debugger_calls);
    // The report is due on update 6000, and this loop stops one short of it.
    for (int frame = 1; frame < 6000; ++frame) hooks.PROFILER_UPDATE();
    EXPECT_FALSE(fs::exists(report));
    hooks.PROFILER_UPDATE();
    ASSERT_EQ(fs::exists(report), c.report);
    if (!c.report) continue;

    std::stringstream text;
    text << std::ifstream(report).rdbuf();
    EXPECT_THAT(text.str(), testing::ContainsRegex("OnData +1 .*whole frame +6000 "));
    fs::remove(report);
    // Another full round writes nothing, as the report is made only once.
    for (int frame = 0; frame < 6000; ++frame) hooks.PROFILER_UPDATE();
    EXPECT_FALSE(fs::exists(report));
  }
}

}  // namespace
}  // namespace kelsa
