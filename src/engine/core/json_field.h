#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace kelsa::engine {

class FileSystem;

/// No JSON file of ours comes near it, and decoding one costs many times its length, so a larger one is
/// refused unread. Files of other formats (glTF, whose buffers may be large) are not held to it.
inline constexpr std::uintmax_t kLargestJsonFile = std::uintmax_t{64} << 20;

/// The text of a JSON file of ours; nothing when it cannot be read. Throws a ResourceError for one larger
/// than kLargestJsonFile, without reading it.
[[nodiscard]] std::optional<std::string> readJsonFile(const FileSystem& files, std::string_view file);

/// A place in a JSON file. Reading what is missing or of another kind throws a ResourceError that names the
/// file and the place. The document and the file's name outlive their fields.
class JsonField {
 public:
  /// Throws a ResourceError for a text that is not JSON.
  [[nodiscard]] static nlohmann::json parse(std::string_view text, std::string_view file);
  /// The same for a resource file of ours, which may also be missing or too large (readJsonFile).
  [[nodiscard]] static nlohmann::json load(const FileSystem& files, std::string_view file);

  /// A text that came from no file needs no name.
  explicit JsonField(const nlohmann::json& document, std::string_view file = {})
      : value_(&document), file_(file) {}

  [[noreturn]] void fail(std::string_view complaint) const;

  /// Null and false count as absent.
  [[nodiscard]] std::optional<JsonField> find(const std::string& key) const;
  [[nodiscard]] JsonField operator[](const std::string& key) const;

  /// The value under `key`, unless it is absent: `record.find("Radius", &JsonField::number)`.
  template <class Value>
  [[nodiscard]] std::optional<Value> find(const std::string& key, Value (JsonField::*read)() const) const {
    const auto found = find(key);
    return found ? std::optional((*found.*read)()) : std::nullopt;
  }

  /// The list under `key`; empty when it is absent.
  [[nodiscard]] std::vector<JsonField> list(const std::string& key) const;
  /// False when it is absent.
  [[nodiscard]] bool flag(const std::string& key) const;

  [[nodiscard]] std::vector<JsonField> items() const;
  [[nodiscard]] std::vector<JsonField> items(std::size_t fewest, std::size_t most = SIZE_MAX) const;
  [[nodiscard]] std::vector<std::pair<std::string, JsonField>> members() const;
  /// The values of a list, or of an object less its member `except`.
  [[nodiscard]] std::vector<JsonField> values(std::string_view except = {}) const;

  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool isText() const;
  [[nodiscard]] bool is(int number) const;
  [[nodiscard]] bool is(std::string_view word) const;

  [[nodiscard]] std::string text() const;
  /// The text, as a path that starts from the file's folder.
  [[nodiscard]] std::string path() const;
  [[nodiscard]] float number() const;
  [[nodiscard]] float numberWithin(float min, float max) const;
  [[nodiscard]] int whole() const;
  [[nodiscard]] int wholeWithin(int min, int max) const;
  /// A whole number from 0 up.
  [[nodiscard]] int count() const;

  /// A list of exactly, or at least, `size` numbers. The other components are 0.
  [[nodiscard]] Vec4 numbers(int size) const;
  [[nodiscard]] Vec4 firstNumbers(int size) const;
  /// An object with a number under each of the letters, such as "xyz".
  [[nodiscard]] Vec4 components(std::string_view letters) const;

 private:
  [[nodiscard]] JsonField child(const nlohmann::json& value, std::string_view step) const;

  const nlohmann::json* value_;
  std::string_view file_;
  std::string place_;
};

}  // namespace kelsa::engine
