/*
 * Holds each extra as encoded JSON text under its key: the setters encode, and toJson decodes
 * every value again into one object.
 */
#include "ludo/protocol/ext.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/number_text.h"

namespace kelsa::ludo {

Ext Ext::fromJson(const nlohmann::json& object) {
  Ext ext;
  for (const auto& [key, value] : object.items()) ext.encoded_.emplace(key, value.dump());
  return ext;
}

void Ext::setNumber(std::string_view key, int value) {
  // Plain digits are already valid JSON, so 6 is stored as 6 and decodes to a number.
  encoded_[std::string(key)] = std::to_string(value);
}

void Ext::setText(std::string_view key, std::string_view value) {
  // Encoding adds the quotes and escapes without which toJson could not decode the text.
  encoded_[std::string(key)] = nlohmann::json(value).dump();
}

void Ext::setDecimal(std::string_view key, double value) {
  setText(key, numberText(value));
}

nlohmann::json Ext::toJson() const {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, text] : encoded_) object[key] = engine::decodeJson(text);
  return object;
}

}  // namespace kelsa::ludo
