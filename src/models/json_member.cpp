/*
 * Walks a JSON tree by handing out small views: a lookup gives another Member that refers to a
 * value in the same document and carries a longer place. The typed readers at the end of such a
 * walk check the value first and leave through fail, which puts the place in front of the
 * complaint. Lookups by key go through find, so its idea of absence also holds for operator[],
 * list, flag and components.
 */
#include "models/json_member.h"

#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/resource_error.h"

namespace kelsa::dorviknode {
namespace {

// A double such as 2.0 passes and 2.5 does not. Comparing the size first rejects infinity and what
// an int cannot hold; -2147483648 is refused too, as its magnitude is one above the largest int.
bool isWhole(const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double number = value;
  return std::abs(number) <= std::numeric_limits<int>::max() && number == std::floor(number);
}

}  // namespace

void Member::fail(std::string_view complaint) const {
  throw engine::ResourceError(fmt::format("{} {}", place_.empty() ? "the file" : place_, complaint));
}

std::optional<Member> Member::find(const std::string& key) const {
  if (!value_.is_object()) fail("is not an object");
  const auto found = value_.find(key);
  if (found == value_.end() || found->is_null() || *found == false) return std::nullopt;
  // The name of a first mesh gets the place meshes[0].name: "meshes" and ".name" are added here,
  // "[0]" in values.
  return Member(*found, place_.empty() ? key : place_ + '.' + key, folder_);
}

Member Member::operator[](const std::string& key) const {
  const auto found = find(key);
  if (!found) fail(fmt::format("has no \"{}\"", key));
  return *found;
}

std::vector<Member> Member::values(std::string_view except) const {
  if (!value_.is_structured()) fail("is not an array or an object");
  std::vector<Member> all;
  for (const auto& item : value_.items()) {
    if (!except.empty() && item.key() == except) continue;
    all.emplace_back(item.value(), place_.empty() ? item.key() : fmt::format("{}[{}]", place_, item.key()),
                     folder_);
  }
  return all;
}

std::vector<Member> Member::array() const {
  if (!value_.is_array()) fail("is not an array");
  return values();
}

std::vector<Member> Member::list(const std::string& key) const {
  const auto found = find(key);
  return found ? found->array() : std::vector<Member>{};
}

std::string Member::text() const {
  if (!value_.is_string()) fail("is not a string");
  return value_;
}

bool Member::isNull() const {
  return value_.is_null();
}

bool Member::is(int number) const {
  return value_ == number;
}

float Member::number() const {
  if (!value_.is_number() || std::abs(value_.get<double>()) > std::numeric_limits<float>::max())
    fail("is not a number");
  return value_;
}

int Member::whole() const {
  if (!isWhole(value_)) fail("is not a whole number");
  return value_;
}

int Member::count() const {
  if (!isWhole(value_) || value_ < 0) fail("is not a whole number from 0 up");
  return value_;
}

bool Member::flag(const std::string& key) const {
  const auto found = find(key);
  if (found && !found->value_.is_boolean()) found->fail("is not true or false");
  // find drops false, so a boolean that is still here can only be true.
  return found.has_value();
}

Vec4 Member::numbers(int size) const {
  // This bounds the length from above and firstNumbers from below, which together demand exactly
  // size numbers.
  if (std::ssize(array()) > size) fail(fmt::format("does not hold {} numbers", size));
  return firstNumbers(size);
}

Vec4 Member::firstNumbers(int size) const {
  const auto all = array();
  if (std::ssize(all) < size) fail(fmt::format("does not hold {} numbers", size));
  Vec4 numbers{};
  for (int i = 0; i < size; ++i) numbers[i] = all[i].number();
  return numbers;
}

Vec4 Member::components(std::string_view letters) const {
  Vec4 numbers{};
  for (int i = 0; i < std::ssize(letters); ++i) numbers[i] = (*this)[{letters[i]}].number();
  return numbers;
}

}  // namespace kelsa::dorviknode
