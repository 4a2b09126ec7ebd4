#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"

namespace kelsa::engine::spine {

/// A place in a JSON file. Every read checks the value's kind and throws a ResourceError that names
/// the file and the place. The document outlives its fields.
class Field {
 public:
  static nlohmann::json parse(std::string_view text, std::string_view file);

  Field(const nlohmann::json& document, std::string_view file) : value_(&document), file_(file) {}

  [[nodiscard]] bool has(const char* key) const;
  [[nodiscard]] bool isNull() const;
  [[nodiscard]] bool isText() const;

  [[nodiscard]] Field operator[](const char* key) const;
  [[nodiscard]] std::vector<Field> items() const;
  [[nodiscard]] std::vector<Field> items(std::size_t fewest, std::size_t most) const;
  [[nodiscard]] std::vector<std::pair<std::string, Field>> members() const;

  [[nodiscard]] float number() const;
  [[nodiscard]] std::string text() const;
  [[nodiscard]] Vec2 pair() const;
  /// From "#rrggbb" or "#rrggbbaa".
  [[nodiscard]] Vec4 color() const;

  [[noreturn]] void fail(std::string_view problem) const;

 private:
  [[nodiscard]] Field child(const nlohmann::json& value, std::string_view step) const;

  const nlohmann::json* value_;
  std::string_view file_;
  std::string path_;
};

}  // namespace kelsa::engine::spine
