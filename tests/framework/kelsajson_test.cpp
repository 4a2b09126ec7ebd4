/*
 * Checks when the JSON cache reads a file again, what it refuses, and how the text and save
 * functions beside it behave. The fixture writes files with chosen timestamps into a temporary
 * directory known as docs and loads them through the cache. Changing a file's text but not its
 * time tells the two sources apart: the old value came from the cache, the new one from disk.
 */
#include "framework/kelsajson.h"

#include <csignal>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include "engine/core/json_field.h"
#include "engine/core/resource_error.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

struct JsonCacheTest : testing::Test {
  /// The timestamp follows `version` alone, so that a change can be hidden from the cache.
  void write(const std::string& name, std::string_view text, int version = 1) {
    fs::last_write_time(dir.write(name, text), start + std::chrono::seconds(version));
  }

  // A file that is not there becomes the string absent, which no test writes as content.
  json load(const std::string& name) { return cache.LaodJsonFile("docs:" + name).value_or("absent"); }

  void loadOthers(int count) {
    while (count-- > 0) {
      // The number goes on counting across calls, so every load is of a new file and takes a new
      // place in the cache.
      const std::string name = "other" + std::to_string(++others);
      write(name, "0");
      load(name);
    }
  }

  const fs::file_time_type start = fs::file_time_type::clock::now();
  int others = 0;
  // The order of these members matters: files needs log and dir, and cache needs log and files.
  test::CapturedLog log;
  test::TempDir dir;
  engine::FileSystem files{log, {.docs = dir.path()}};
  JsonCache cache{log, files};
};

TEST_F(JsonCacheTest, AFileIsReadAgainOnlyWhenChangedOrEvicted) {
  write("a", "1");
  EXPECT_EQ(load("a"), 1);
  write("a", "2");
  // With a itself this makes 20 records, which all fit, so the hidden change stays unseen.
  loadOthers(19);
  EXPECT_EQ(load("a"), 1);
  // Record 21 pushes out a even though it was loaded just before: the order of reading decides,
  // not the latest use.
  loadOthers(1);
  EXPECT_EQ(load("a"), 2);
  write("a", "3", 2);
  EXPECT_EQ(load("a"), 3);
}

TEST_F(JsonCacheTest, AChangedFileSurvivesEvictingItsOwnOlderRecord) {
  write("a", "1");
  load("a");
  loadOthers(19);
  write("a", "2", 2);
  // The cache is full and a is its oldest record, so replacing it and evicting it fall together.
  // The new value has to come back all the same.
  EXPECT_EQ(load("a"), 2);
}

TEST_F(JsonCacheTest, MissingAndMalformedFilesAreNamedAndNeverCached) {
  write("a", "1");
  load("a");
  fs::remove(dir.path() / "a");
  // The record made above must not answer for a deleted file. The second load logs the error
  // again, so the absence is not remembered either.
  EXPECT_EQ(load("a"), "absent");
  EXPECT_EQ(load("a"), "absent");
  write("a", "{", 2);
  EXPECT_THROW(load("a"), json::parse_error);
  // Has the same timestamp as the malformed text, so a cached failure would hide it.
  write("a", "2", 2);
  EXPECT_EQ(load("a"), 2);
  EXPECT_THAT(log.errors, ElementsAre("json file:docs:a not exist", "json file:docs:a not exist",
                                      HasSubstr("docs:a is malformed")));
}

TEST_F(JsonCacheTest, EndlessNestingIsAnErrorAndNotAStackOverflow) {
  const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
  write("deep", deep);
  EXPECT_THROW(load("deep"), json::exception);
  EXPECT_THAT(log.errors, ElementsAre(testing::AllOf(HasSubstr("docs:deep"), HasSubstr("nested"))));
  // Text given directly takes no way through a file and needs the same limit.
  EXPECT_THROW((void)JsonCache::LoadJsonString(deep), json::exception);
}

TEST_F(JsonCacheTest, NestingIsRefusedBeforeDecoding) {
  // Broken after the depth: only a check before decoding calls it too deep rather than malformed.
  const std::string deep = std::string(257, '[') + "}";
  write("deep", deep);
  EXPECT_THROW(load("deep"), json::out_of_range);
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("docs:deep is malformed: [json.exception.out_of_range.408] "
                                                "nested more than 256 levels deep")));
  EXPECT_THROW((void)JsonCache::LoadJsonString(deep), json::out_of_range);
  // Exactly 256 levels pass the depth check, so here the wrong bracket is what gets reported.
  EXPECT_THROW((void)JsonCache::LoadJsonString(std::string(256, '[') + "}"), json::parse_error);
}

TEST_F(JsonCacheTest, AFileTooLargeToBeOursIsRefusedUnread) {
  write("large", "0");
  fs::resize_file(dir.path() / "large", engine::kLargestJsonFile + 1);  // Sparse, so nearly free.
  EXPECT_THAT([&] { load("large"); },
              testing::ThrowsMessage<engine::ResourceError>(
                  "docs:large: 67108865 bytes, more than the 64 MiB that a JSON file may have"));
  // At exactly 67108864 bytes the file is still accepted for reading, so the limit is inclusive.
  fs::resize_file(dir.path() / "large", engine::kLargestJsonFile);
  EXPECT_THROW(load("large"), json::parse_error);  // Read, as the NUL characters show.
}

TEST(JsonText, NullIsAbsentAndBrokenUtf8IsReplaced) {
  // Absent text and the JSON value null both come back as an empty optional.
  EXPECT_FALSE(JsonCache::LoadJsonString(std::nullopt).has_value());
  EXPECT_FALSE(JsonCache::LoadJsonString("null").has_value());
  EXPECT_EQ(JsonCache::LoadJsonString("[1]").value(), json::array({1}));
  EXPECT_EQ(JsonCache::StoreJsonString(nullptr), std::nullopt);
  // The byte 0xff never occurs in UTF-8, and json's dump throws on it by default. Here it becomes
  // the replacement character.
  EXPECT_EQ(JsonCache::StoreJsonString("a\xff"), "\"a\uFFFD\"");
}

TEST_F(JsonCacheTest, AFailedSaveLeavesTheOldFileWhole) {
  const fs::path path = dir.path() / "save";
  ASSERT_TRUE(JsonCache::SaveJsonObject({{"level", 1}}, path));

  // A size limit makes the write fail half way, as a full disk would.
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit is lowered. The hard limit stays, since an ordinary process could not
  // raise it again.
  const rlimit tight{20, usual.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write return an error instead.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &tight);
  const Outcome saved = JsonCache::SaveJsonObject(std::string(100, 'x'), path);
  // The limit holds for the whole process, so it is lifted before any check can write output of
  // its own.
  setrlimit(RLIMIT_FSIZE, &usual);
  std::signal(SIGXFSZ, handler);

  EXPECT_FALSE(saved);
  EXPECT_EQ(files.ReadFile("docs:save"), R"({"level":1})");
  // The only entry left is the old save, so the failed attempt has not left a partial file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
  EXPECT_THAT(JsonCache::SaveJsonObject(1, dir.path() / "absent/save").error.value(),
              HasSubstr("absent/save: No such file or directory"));
}

}  // namespace
}  // namespace kelsa
