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
  EXPECT_EQ(decodeJson(std::string(256, '[') + std::string(256, ']')).size(), 1U);
  EXPECT_EQ(decodeJson(R"({"a":[1]})", 2), json::parse(R"({"a":[1]})"));
  // Broken after the depth, so a decoder would have called it malformed.
  EXPECT_THAT([] { (void)decodeJson(std::string(257, '[') + "}"); },
              testing::ThrowsMessage<json::out_of_range>(
                  testing::HasSubstr("[json.exception.out_of_range.408] nested more than 256 levels deep")));
  EXPECT_THROW((void)decodeJson(R"({"a":[1]})", 1), json::out_of_range);
  // NOLINTNEXTLINE(bugprone-string-constructor): ten megabytes on purpose.
  EXPECT_THROW((void)decodeJson(std::string(10'000'000, '[')), json::out_of_range);
  EXPECT_THROW((void)decodeJson("[1,"), json::parse_error);
}

}  // namespace
}  // namespace kelsa::engine
