/*
 * Decodes and encodes JSON, and keeps the files read last as shared, immutable values. A load goes
 * through `fetch`, which compares timestamps and reads the file only if the cached value does not
 * match; `remember` then stores the result and evicts by order of reading. Saving bypasses the
 * cache, so a saved file is noticed at the next load through its timestamp.
 */
#include "framework/kelsajson.h"

#include <system_error>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json_field.h"
#include "engine/core/json_text.h"
#include "engine/core/replace_file.h"

namespace kelsa {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

json decode(std::string_view text) {
  return engine::decodeJson(text);
}

std::optional<json> unlessNull(json value) {
  if (value.is_null()) return std::nullopt;
  return std::make_optional<json>(std::move(value));
}

}  // namespace

std::optional<json> JsonCache::LaodJsonFile(std::string_view path) {
  const auto value = fetch(std::string(path));
  if (!value) return std::nullopt;
  // The argument is copied here, so a caller can change its value without touching the cached one.
  return unlessNull(*value);
}

std::optional<json> JsonCache::LoadJsonFile(std::string_view path) {
  return LaodJsonFile(path);
}

std::optional<json> JsonCache::LoadJsonString(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return unlessNull(decode(*text));
}

std::optional<std::string> JsonCache::StoreJsonString(const json& value) {
  if (value.is_null()) return std::nullopt;
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

Outcome JsonCache::SaveJsonObject(const json& value, const fs::path& path) {
  engine::removeLeftDrafts(path);
  // StoreJsonString gives nothing for null, yet the file still needs a valid text, hence the
  // literal.
  const std::error_code error = engine::replaceFile(path, StoreJsonString(value).value_or("null"));
  if (!error) return {};
  return {fmt::format("{}: {}", path.string(), error.message())};
}

std::shared_ptr<const json> JsonCache::fetch(const std::string& path) {
  // Taken before the read: if the file changes in between, the record carries the older timestamp,
  // and the next call reads the file again.
  const std::int64_t timestamp = files_.GetTimestamp(path);
  const auto cached = cache_.find(path);
  // Any difference counts, so a file replaced by one with an earlier timestamp is read again too.
  if (cached != cache_.end() && cached->second.timestamp == timestamp) return cached->second.value;

  const auto text = engine::readJsonFile(files_, path);
  if (!text) {
    log_.ERROR(fmt::format("json file:{} not exist", path));
    return nullptr;
  }
  try {
    auto value = std::make_shared<const json>(decode(*text));
    // Reached only after decoding succeeds. A malformed file leaves the cache as it was and is
    // tried again at the next call.
    remember(path, {value, timestamp});
    return value;
  } catch (const json::exception& error) {
    // The reader's own message does not say which file it was.
    log_.ERROR(fmt::format("json file:{} is malformed: {}", path, error.what()));
    throw;
  }
}

void JsonCache::remember(const std::string& path, CachedFile file) {
  // Room is made first, because the oldest record may be this very path's.
  if (fill_order_.size() == cachecount) {
    // Eviction goes by reads, not by use. If the 1st and the 5th of 20 reads were of the same
    // path, the 21st drops its record, although the 5th had renewed it. The later entry then
    // erases nothing, unless the path has been read again by that time. A cached path has an entry
    // for its latest read, so `cache_` stays within `cachecount`.
    cache_.erase(fill_order_.front());
    fill_order_.pop_front();
  }
  cache_[path] = std::move(file);
  fill_order_.push_back(path);
}

}  // namespace kelsa
