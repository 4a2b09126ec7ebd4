/*
 * Reads JSON through cursors that know their place. A cursor holds a pointer to one value, the
 * file's name and the path walked so far. Each step down goes through child, which lengthens the
 * path, and a complaint goes through fail, which puts name and path in front of it. The typed
 * readers check a value's kind and range before they convert it, so a bad value ends as a
 * ResourceError rather than as the JSON library's own type error.
 */
#include "engine/core/json_field.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/excerpt.h"
#include "engine/core/file_system.h"
#include "engine/core/json_text.h"
#include "engine/core/resource_error.h"

namespace kelsa::engine {
namespace {

constexpr int kLargestWhole = std::numeric_limits<int>::max();

// Judges the value, not its spelling: 3.0 and 3e0 pass as 3, while 3.5 differs from its floor. The
// comparison is made in double, which holds every int exactly, so 1e12 is refused before a
// conversion to int could overflow.
bool isWholeWithin(const nlohmann::json& value, int min, int max) {
  if (!value.is_number()) return false;
  const double number = value;
  return number >= min && number <= max && number == std::floor(number);
}

// A name without a folder lies in its scheme's folder, or else in the working one.
std::string_view folderOf(std::string_view file) {
  // The slash is looked for first, so "res:ui/main.json" gives "res:ui", "res:main.json" gives
  // "res:" and "main.json" gives ".".
  if (const std::size_t slash = file.rfind('/'); slash != file.npos) return file.substr(0, slash);
  const std::size_t colon = file.find(':');
  return colon == file.npos ? "." : file.substr(0, colon + 1);
}

}  // namespace

nlohmann::json JsonField::parse(std::string_view text, std::string_view file) {
  try {
    return decodeJson(text);
  } catch (const nlohmann::json::out_of_range& error) {
    // Caught ahead of its base class, because a text nested too deeply or with a number too large
    // for a double may still be well-formed JSON, and "not JSON" would mislead.
    throw ResourceError(fmt::format("{}: {}", file, error.what()));
  } catch (const nlohmann::json::exception& error) {
    throw ResourceError(fmt::format("{}: not JSON: {}", file, error.what()));
  }
}

std::optional<std::string> readJsonFile(const FileSystem& files, std::string_view file) {
  const auto place = files.PathAssembly(file);
  if (!place) return std::nullopt;
  std::error_code error;
  // When the size cannot be had, nothing is refused here; the read below decides what becomes of
  // the file.
  if (const std::uintmax_t size = std::filesystem::file_size(*place, error);
      !error && size > kLargestJsonFile) {
    throw ResourceError(fmt::format("{}: {} bytes, more than the {} MiB that a JSON file may have", file,
                                    size, kLargestJsonFile >> 20U));
  }
  return files.ReadFile(place->string());  // Assembled already, so an error in it is not logged twice.
}

nlohmann::json JsonField::load(const FileSystem& files, std::string_view file) {
  const auto text = readJsonFile(files, file);
  if (!text) throw ResourceError(fmt::format("{}: cannot read the file", file));
  return parse(*text, file);
}

void JsonField::fail(std::string_view complaint) const {
  // Steps are stored as ".players", "[2]", ".name", so the leading dot goes and the message reads
  // "a.json: players[2].name is not a text". The root has an empty place and needs a noun instead.
  std::string_view place = place_;
  if (place.starts_with('.')) place.remove_prefix(1);
  if (place_.empty()) place = file_.empty() ? "the text" : "the file";
  throw ResourceError(fmt::format("{}{}{} {}", file_, file_.empty() ? "" : ": ", place, complaint));
}

std::optional<JsonField> JsonField::find(const std::string& key) const {
  if (!value_->is_object()) fail("is not an object");
  const auto found = value_->find(key);
  // Only the literal false compares equal here: 0, an empty text and an empty list are of other
  // kinds and count as present.
  if (found == value_->end() || found->is_null() || *found == false) return std::nullopt;
  return child(*found, "." + key);
}

JsonField JsonField::operator[](const std::string& key) const {
  const auto found = find(key);
  if (!found) fail(fmt::format("has no \"{}\"", key));
  return *found;
}

std::vector<JsonField> JsonField::list(const std::string& key) const {
  const auto found = find(key);
  return found ? found->items() : std::vector<JsonField>{};
}

bool JsonField::flag(const std::string& key) const {
  const auto found = find(key);
  // find has already turned false into nothing, so the only boolean left is true; a 1 or a "yes"
  // is refused rather than taken for true.
  if (found && !found->value_->is_boolean()) found->fail("is not true or false");
  return found.has_value();
}

std::vector<JsonField> JsonField::items() const {
  if (!value_->is_array()) fail("is not a list");
  std::vector<JsonField> all;
  // The size before the item is added is its index, so the third item is placed at "[2]".
  for (const auto& item : *value_) all.push_back(child(item, fmt::format("[{}]", all.size())));
  return all;
}

std::vector<JsonField> JsonField::items(std::size_t fewest, std::size_t most) const {
  auto all = items();
  if (all.size() < fewest) fail(fmt::format("needs at least {} values", fewest));
  if (all.size() > most) fail(fmt::format("takes at most {} values", most));
  return all;
}

std::vector<std::pair<std::string, JsonField>> JsonField::members() const {
  if (!value_->is_object()) fail("is not an object");
  std::vector<std::pair<std::string, JsonField>> all;
  // The library keeps members sorted by key, so this is not the file's order. Unlike find, it also
  // hands out members that are null or false.
  for (const auto& [key, value] : value_->items()) all.emplace_back(key, child(value, "." + key));
  return all;
}

std::vector<JsonField> JsonField::values(std::string_view except) const {
  if (value_->is_array()) return items();
  std::vector<JsonField> all;
  for (auto& [key, field] : members()) {
    // An empty `except` leaves nothing out, not even a member whose key is empty.
    if (except.empty() || key != except) all.push_back(std::move(field));
  }
  return all;
}

bool JsonField::isNull() const {
  return value_->is_null();
}

bool JsonField::isText() const {
  return value_->is_string();
}

bool JsonField::is(int number) const {
  // Numbers compare by value, so 2.0 is 2; a value of another kind gives false and no error.
  return *value_ == number;
}

bool JsonField::is(std::string_view word) const {
  return isText() && text() == word;
}

std::string JsonField::text() const {
  if (!isText()) fail("is not a text");
  return *value_;
}

std::string JsonField::path() const {
  return fmt::format("{}/{}", folderOf(file_), text());
}

float JsonField::number() const {
  if (!value_->is_number()) fail("is not a number");
  // Checked in double before narrowing: 1e39 fits a double but is beyond the largest float, about
  // 3.4e38.
  if (std::abs(value_->get<double>()) > std::numeric_limits<float>::max()) fail("is out of range");
  return *value_;
}

float JsonField::numberWithin(float min, float max) const {
  const float value = number();
  if (value < min || value > max) fail(fmt::format("is not from {} to {}", min, max));
  return value;
}

int JsonField::whole() const {
  // The range is symmetric, so the lowest int, -2147483648, is refused too.
  if (!isWholeWithin(*value_, -kLargestWhole, kLargestWhole)) fail("is not a whole number");
  return *value_;
}

int JsonField::wholeWithin(int min, int max) const {
  if (!isWholeWithin(*value_, min, max)) fail(fmt::format("is not a whole number from {} to {}", min, max));
  return *value_;
}

int JsonField::count() const {
  if (!isWholeWithin(*value_, 0, kLargestWhole)) fail("is not a whole number from 0 up");
  return *value_;
}

Vec4 JsonField::numbers(int size) const {
  // Refuses only a list that is too long; firstNumbers refuses one that is too short, and together
  // they demand the exact length.
  if (std::ssize(items()) > size) fail(fmt::format("does not hold {} numbers", size));
  return firstNumbers(size);
}

Vec4 JsonField::firstNumbers(int size) const {
  const auto all = items();
  if (std::ssize(all) < size) fail(fmt::format("does not hold {} numbers", size));
  Vec4 numbers{};
  // A Vec4 has four components, so `size` must not exceed 4.
  for (int i = 0; i < size; ++i) numbers[i] = all[i].number();
  return numbers;
}

Vec4 JsonField::components(std::string_view letters) const {
  Vec4 numbers{};
  // Each letter becomes a key of one character, and its position picks the component: with "xyz",
  // "y" lands in numbers[1]. An absent letter fails in operator[].
  for (int i = 0; i < std::ssize(letters); ++i) numbers[i] = (*this)[{letters[i]}].number();
  return numbers;
}

JsonField JsonField::child(const nlohmann::json& value, std::string_view step) const {
  JsonField field(value, file_);
  field.place_ = place_ + excerpt(step);  // A key may be as long as the file.
  return field;
}

}  // namespace kelsa::engine
