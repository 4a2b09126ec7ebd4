#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/file_system.h"
#include "engine/core/log.h"
#include "framework/outcome.h"

namespace kelsa {

/// JSON texts and files. Null counts as absent. JSON that is malformed, or nested more than 256 levels deep
/// (which is found before decoding), throws the reader's error.
class JsonCache {
 public:
  static constexpr std::size_t cachecount = 20;

  JsonCache(Log& log, const engine::FileSystem& files) : log_(log), files_(files) {}

  /// The caller's own copy of a resource file, which is read again only when it has changed or was among
  /// the oldest in the cache. A missing file logs an error; one larger than engine::kLargestJsonFile throws a
  /// ResourceError, unread.
  [[nodiscard]] std::optional<nlohmann::json> LaodJsonFile(std::string_view path);
  [[nodiscard]] std::optional<nlohmann::json> LoadJsonFile(std::string_view path);

  [[nodiscard]] static std::optional<nlohmann::json> LoadJsonString(std::optional<std::string_view> text);

  /// Bytes that are not UTF-8 are written as the replacement character.
  [[nodiscard]] static std::optional<std::string> StoreJsonString(const nlohmann::json& value);

  /// Replaces the file at a plain path in one step, synced to disk, so a failed save or a power cut leaves
  /// the old file whole. Drafts that a crash left are removed first.
  static Outcome SaveJsonObject(const nlohmann::json& value, const std::filesystem::path& path);

 private:
  struct CachedFile {
    std::shared_ptr<const nlohmann::json> value;
    std::int64_t timestamp = 0;
  };

  std::shared_ptr<const nlohmann::json> fetch(const std::string& path);
  void remember(const std::string& path, CachedFile file);

  Log& log_;
  const engine::FileSystem& files_;
  std::map<std::string, CachedFile> cache_;
  std::deque<std::string> fill_order_;  ///< A path stands here once for each time it was read.
};

}  // namespace kelsa
