#include "framework/kelsajson.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/json_text.h"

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

std::error_code writeToDisk(const fs::path& path, std::string_view text) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size() &&
                       std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
  return {written ? 0 : errno, std::generic_category()};
}

}  // namespace

std::optional<json> JsonCache::LaodJsonFile(std::string_view path) {
  const auto value = fetch(std::string(path));
  if (!value) return std::nullopt;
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
  const fs::path draft = fmt::format("{}.{}.tmp", path.string(), getpid());
  std::error_code error = writeToDisk(draft, StoreJsonString(value).value_or("null"));
  if (!error) fs::rename(draft, path, error);
  if (!error) return {};
  std::error_code ignored;
  fs::remove(draft, ignored);
  return {fmt::format("{}: {}", path.string(), error.message())};
}

std::shared_ptr<const json> JsonCache::fetch(const std::string& path) {
  const std::int64_t timestamp = files_.GetTimestamp(path);
  const auto cached = cache_.find(path);
  if (cached != cache_.end() && cached->second.timestamp == timestamp) return cached->second.value;

  const auto text = files_.ReadFile(path);
  if (!text) {
    log_.ERROR(fmt::format("json file:{} not exist", path));
    return nullptr;
  }
  try {
    auto value = std::make_shared<const json>(decode(*text));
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
    cache_.erase(fill_order_.front());
    fill_order_.pop_front();
  }
  cache_[path] = std::move(file);
  fill_order_.push_back(path);
}

}  // namespace kelsa
