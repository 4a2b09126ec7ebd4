#include "behavior/runtime/properties.h"

#include <set>

#include <nlohmann/json.hpp>

#include "behavior/runtime/load_error.h"

namespace kelsa::arbor {

struct Properties::Data {
  nlohmann::json values;
  std::string owner;
  mutable std::set<std::string, std::less<>> read;  // So that a misspelt key can be told.
};

Properties::Properties() : Properties(nlohmann::json::object(), "a node") {}

Properties::Properties(nlohmann::json values, std::string owner)
    : data_(std::make_shared<const Data>(Data{std::move(values), std::move(owner)})) {}

double Properties::number(std::string_view key) const {
  const nlohmann::json& found = value(key);
  if (!found.is_number()) reject(key, "a number");
  return found.get<double>();
}

std::optional<double> Properties::optionalNumber(std::string_view key) const {
  if (!optionalValue(key)) return std::nullopt;
  return number(key);
}

std::string_view Properties::text(std::string_view key) const {
  const nlohmann::json& found = value(key);
  if (!found.is_string()) reject(key, "a text");
  return found.get_ref<const std::string&>();
}

std::optional<std::string_view> Properties::optionalText(std::string_view key) const {
  if (!optionalValue(key)) return std::nullopt;
  return text(key);
}

bool Properties::isOn(std::string_view key) const {
  const nlohmann::json* found = optionalValue(key);
  return found && found->is_string() && found->get_ref<const std::string&>() == "true";
}

const nlohmann::json& Properties::value(std::string_view key) const {
  const nlohmann::json* found = optionalValue(key);
  if (!found) throw LoadError(data_->owner + " has no property \"" + std::string(key) + '"');
  return *found;
}

const nlohmann::json* Properties::optionalValue(std::string_view key) const {
  if (!data_->read.contains(key)) data_->read.emplace(key);
  const auto found = json().find(key);
  return found == json().end() || found->is_null() ? nullptr : &*found;
}

std::vector<std::string_view> Properties::keys() const {
  std::vector<std::string_view> keys;
  for (const auto& [key, value] : json().get_ref<const nlohmann::json::object_t&>()) {
    if (!value.is_null()) keys.emplace_back(key);
  }
  return keys;
}

std::vector<std::string_view> Properties::unread() const {
  std::vector<std::string_view> unread = keys();
  std::erase_if(unread, [&](std::string_view key) { return data_->read.contains(key); });
  return unread;
}

const std::string& Properties::owner() const {
  return data_->owner;
}

const nlohmann::json& Properties::json() const {
  return data_->values;
}

void Properties::reject(std::string_view key, std::string_view expected) const {
  throw LoadError(data_->owner + ": property \"" + std::string(key) + "\" must be " + std::string(expected));
}

}  // namespace kelsa::arbor
