/*
 * Wraps a JSON value together with the path that led to it, so that a failed read can name the
 * place. Stepping into a value goes through child, which extends the path: the "name" of the third
 * entry in "bones" is reported as bones[2].name. The typed readers check the kind before they
 * convert, and end in fail, which throws, when it does not match.
 */
#include "engine/spine/field.h"

#include <charconv>
#include <cmath>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/resource_error.h"

namespace kelsa::engine::spine {

nlohmann::json Field::parse(std::string_view text, std::string_view file) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw ResourceError(fmt::format("{}: not JSON: {}", file, error.what()));
  }
}

bool Field::has(const char* key) const {
  return value_->contains(key);
}

bool Field::isNull() const {
  return value_->is_null();
}

bool Field::isText() const {
  return value_->is_string();
}

Field Field::operator[](const char* key) const {
  // contains is false for anything but an object, so stepping into a number or a list fails here
  // too, and the const operator[] below never meets a missing key, which would be undefined
  // behaviour.
  if (!has(key)) fail(fmt::format("has no \"{}\"", key));
  return child((*value_)[key], fmt::format(".{}", key));
}

std::vector<Field> Field::items() const {
  if (!value_->is_array()) fail("is not a list");
  std::vector<Field> items;
  for (const auto& item : *value_) items.push_back(child(item, fmt::format("[{}]", items.size())));
  return items;
}

std::vector<Field> Field::items(std::size_t fewest, std::size_t most) const {
  auto all = items();
  if (all.size() < fewest) fail(fmt::format("needs at least {} values", fewest));
  if (all.size() > most) fail(fmt::format("takes at most {} values", most));
  return all;
}

std::vector<std::pair<std::string, Field>> Field::members() const {
  if (!value_->is_object()) fail("is not an object");
  std::vector<std::pair<std::string, Field>> members;
  for (const auto& [key, value] : value_->items()) members.emplace_back(key, child(value, "." + key));
  return members;
}

float Field::number() const {
  constexpr double kLargest = 1e9;
  if (!value_->is_number()) fail("is not a number");
  if (std::abs(value_->get<double>()) > kLargest) fail("is out of range");
  return value_->get<float>();
}

std::string Field::text() const {
  if (!value_->is_string()) fail("is not a text");
  return value_->get<std::string>();
}

Vec2 Field::pair() const {
  const auto values = items(2, 2);
  return {values[0].number(), values[1].number()};
}

Vec4 Field::color() const {
  std::string digits = text();
  if (digits.size() == 7) digits += "ff";
  const char* end = digits.data() + digits.size();
  std::uint32_t bits = 0;
  if (digits.size() != 9 || digits[0] != '#' || std::from_chars(&digits[1], end, bits, 16).ptr != end) {
    fail("is not a colour such as \"#ff8800\" or \"#ff880080\"");
  }
  // "#ff8800" has become ff8800ff by now, which gives 255, 136, 0 and 255, so about (1, 0.53, 0,
  // 1).
  return Vec4(bits >> 24, bits >> 16 & 255, bits >> 8 & 255, bits & 255) / 255.0F;
}

void Field::fail(std::string_view problem) const {
  throw ResourceError(fmt::format("{}: {} {}", file_, path_.empty() ? "the file" : path_.substr(1), problem));
}

Field Field::child(const nlohmann::json& value, std::string_view step) const {
  // The child borrows the file name as well as the value, so the string behind file_ has to
  // outlive it just as the document does.
  Field field(value, file_);
  field.path_ = path_ + std::string(step);
  return field;
}

}  // namespace kelsa::engine::spine
