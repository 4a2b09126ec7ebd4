/*
 * Checks that JSON text is screened for nesting depth and NUL characters before it is decoded, and
 * that errors stay short. The depth measure is tested alone first, then through the decoder, which
 * limits depth to 256 unless told otherwise. Callers tell the refusals apart by exception type
 * and, within out_of_range, by id.
 */
#include "engine/core/json_text.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace kelsa::engine {
namespace {

using nlohmann::json;

TEST(JsonText, MeasuresNestingOutsideTexts) {
  const std::tuple<std::string_view, int, bool> cases[] = {
      {"1", 0, true},
      {"[]", 0, false},
      {"[]", 1, true},
      {R"({"a":[{}]})", 3, true},
      {R"({"a":[{}]})", 2, false},
      {R"([[], [], []])", 2, true},
      {R"(["[[[{{{"])", 1, true},
      {R"(["\"[[[", "\\", []])", 2, true},
      {R"(["\"[[[", "\\", [[]]])", 2, false},
      {R"(]]]][[)", 2, true},
  };
  for (const auto& [text, depth, passes] : cases) EXPECT_EQ(nestsWithin(text, depth), passes) << text;
}

TEST(JsonText, RefusesDeepTextsBeforeDecoding) {
  // 256 levels are the deepest that pass by default; the outermost array holds one element.
  EXPECT_EQ(decodeJson(std::string(256, '[') + std::string(256, ']')).size(), 1U);
  EXPECT_EQ(decodeJson(R"({"a":[1]})", 2), json::parse(R"({"a":[1]})"));
  // Broken after the depth, so a decoder would have called it malformed.
  EXPECT_THAT([] { (void)decodeJson(std::string(257, '[') + "}"); },
              testing::ThrowsMessage<json::out_of_range>(
                  testing::HasSubstr("[json.exception.out_of_range.408] nested more than 256 levels deep")));
  EXPECT_THROW((void)decodeJson(R"({"a":[1]})", 1), json::out_of_range);
  // NOLINTNEXTLINE(bugprone-string-constructor): ten megabytes on purpose.
  EXPECT_THROW((void)decodeJson(std::string(10'000'000, '[')), json::out_of_range);
  // Shallow but cut short, so the error comes from the parser and not from the depth check.
  EXPECT_THROW((void)decodeJson("[1,"), json::parse_error);
}

TEST(JsonText, RefusesATextWithANulCharacter) {
  using namespace std::literals;
  // Before it, the reader obeyed the first and called the second nested too deeply.
  for (const std::string& text : {R"({"frames":2})"
                                  "\0garbage"s,
                                  R"({"frames":2})"
                                  "\0"s +
                                      std::string(300, '['),
                                  "[\"a\0b\"]"s}) {
    // The NUL is refused after a complete document, before 300 brackets and inside a quoted text.
    // The second case would also break the depth limit, so a parse_error shows that the NUL is
    // looked for first.
    EXPECT_THAT([&] { (void)decodeJson(text); },
                testing::ThrowsMessage<json::parse_error>(testing::HasSubstr("a NUL character")))
        << text.substr(0, 20);
  }
}

TEST(JsonText, TellsANumberOutOfRangeFromDepthAndQuotesLittleOfTheText) {
  // 1E400 does not fit a double, and the library reports that with the same exception type as
  // excessive depth. Only the id separates the two.
  EXPECT_THAT([] { (void)decodeJson("[1E400]"); }, testing::Throws<json::out_of_range>(testing::Field(
                                                       &json::out_of_range::id, testing::Ne(kTooDeep))));
  EXPECT_THAT([] { (void)decodeJson("[[1]]", 1); },
              testing::Throws<json::out_of_range>(testing::Field(&json::out_of_range::id, kTooDeep)));

  // The library quotes the token it failed on, here 100,000 characters long, so an unshortened
  // message would be as long as the input.
  const std::string long_string = "[\"" + std::string(100'000, 'a') + "\\q\"]";
  const std::string long_number = "[" + std::string(100'000, '1') + "E400]";
  for (const std::string& text : {long_string, long_number}) {
    try {
      (void)decodeJson(text);
      // Without this, a text that decoded would skip the catch block and the test would pass
      // unnoticed.
      ADD_FAILURE() << "decoded";
    } catch (const json::exception& error) {
      const std::string what = error.what();
      EXPECT_LT(what.size(), 300U);
      // The cut keeps the test's own output short if the length check above has failed.
      EXPECT_THAT(what.substr(0, 300),
                  testing::AllOf(testing::AnyOf(testing::HasSubstr("invalid string"),
                                                testing::HasSubstr("number overflow")),
                                 testing::AnyOf(testing::HasSubstr("aaa..."), testing::HasSubstr("111..."))));
    }
  }
  // A short message keeps the reader's place, line and column.
  EXPECT_THAT([] { (void)decodeJson("[1,\n x]"); },
              testing::ThrowsMessage<json::parse_error>(testing::HasSubstr("line 2, column 2")));
}

}  // namespace
}  // namespace kelsa::engine
